// Reading an HTML reference list: the preamble up to the body's opening tag,
// the kind of list (bulleted or numbered items, or paragraphs), and the
// entries one at a time; and writing the document again with each entry's
// content replaced and every other character kept.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "html/lazy_sequence.hpp"
#include "html/markup_units.hpp"
#include "html/tag_search.hpp"

namespace bramblet {

// The document holds no list and no paragraph to read entries from.
class ListStructureError : public std::runtime_error {
 public:
  ListStructureError();
};

inline constexpr std::string_view kListStructureMessage =
    "Can't detect the structure of the reference list";

// An opening tag with its name case-folded.
struct LocatedTag {
  std::u32string name;
  TagPosition position;
  friend bool operator==(const LocatedTag&, const LocatedTag&) = default;
};

// The first tag "<name...>" in the text, letter case ignored. White space may
// stand after the "<" (also before the "/" of a closing name); the name only
// has to begin the tag's name, so "li" also finds "<link>". The name is ASCII.
std::optional<TagPosition> _find_tag(std::u32string_view text, std::u32string_view name);

// The first opening element tag in the text: a word character starts its name
// after the "<" and optional white space, so closing tags, comments and
// declarations are passed over.
std::optional<LocatedTag> _next_tag(std::u32string_view text);

// One entry of the list: the opening tag that stood at its very start, if any
// (kept verbatim, attributes and all), and the rest of its text.
struct ListEntry {
  std::optional<std::u32string> decoration;
  std::u32string content;

  // The entry made from its text: white space trimmed and normalised, then a
  // leading opening tag split off as the decoration, together with a closing
  // tag of exactly the same name at the very end.
  static ListEntry construct(std::u32string_view text);
  // The entry as written: decoration, content, and the decoration closed.
  std::u32string to_str() const;

  // Where, in the text `construct` was given, the content of the entry lies
  // (before white space is normalised), and whether the decoration's closing
  // tag follows it there.
  struct ContentPlace {
    std::size_t start = 0;
    std::size_t stop = 0;
    bool closed = false;
  };
  static ContentPlace content_place(std::u32string_view text);

  friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

// The reader of one document. It is its own iterator over the entries and can
// be read once: reading consumes the body from the front. The document is
// held as UTF-8, a quarter of its size in UTF-32 for most text; only the entry
// being read is converted.
class HTMLList {
 public:
  enum ListType { UNORDERED = 0, ORDERED = 1, PARAGRAPHS = 2 };

  // Separates the preamble and detects the list type; logs and throws
  // ListStructureError when the body holds no list or paragraph tag. Bytes
  // that are not UTF-8 are read as U+FFFD, as code points that are no
  // characters are.
  explicit HTMLList(std::string utf8_document);
  explicit HTMLList(std::u32string_view document);

  // Everything up to and including the body's opening tag; empty without one.
  std::u32string preamble() const;
  ListType list_type() const { return _list_type; }
  // The part of the body not read yet.
  std::u32string remaining() const;

  // The next entry, or nothing when the entries are over. With a list type,
  // the entries are the items of the detected list alone.
  std::optional<ListEntry> next();

  class iterator;
  iterator begin();
  std::default_sentinel_t end() { return {}; }

  // The document again, chunk by chunk: every character as read, except that
  // the content of each entry read from this list is replaced by the content
  // of the matching processed entry (its decoration closed when the document
  // did not close it). `entries` must read this list, one entry for each
  // entry read; when they end early, the rest of the document follows as
  // read. The chunks are UTF-8 and hold their own line ends. The list must
  // outlive the sequence.
  LazySequence<std::string> assemble_html(LazySequence<ListEntry> entries) const;

 private:
  void _separate_preamble();
  void _detect_list_type();
  std::optional<ListEntry> _list_next();
  std::optional<ListEntry> _paragraphs_next();
  // Where, in [start, stop) of the document, a list that the text did not
  // open itself is closed ("</ul>" or "</ol>"), if anywhere.
  std::optional<std::size_t> _unclosed_list_end(std::size_t start, std::size_t stop) const;
  // The body's content ends at `stop`: searches look no further.
  void _end_body_at(std::size_t stop);
  // The entry made from the text [start, stop) of the document; remembers
  // where its content lies.
  ListEntry _entry_at(std::size_t start, std::size_t stop);
  // The document's bytes [start, stop) as they were read, the blanked
  // stretches put back.
  std::string _original(std::size_t start, std::size_t stop) const;

  // A tag search on the remaining input, in positions of the whole document.
  // Searches for one name remember their answer: while the remembered tag has
  // not been passed it is still the first one, so a document is scanned about
  // once per name however many entries it holds.
  std::optional<TagPosition> find(std::string_view name);
  // The remaining input, cut after the last ">" that can end a tag.
  std::string_view searchable() const;

  struct Search {
    std::string_view name;
    std::size_t from;
    std::optional<TagPosition> found;  // in document positions
  };

  // Neither white space nor a word character, so that no tag search can
  // take a blanked stretch as part of a tag's name.
  static constexpr char kBlank = '-';

  // The document as searched for tags (positions are byte offsets): every
  // stretch that holds no markup for a browser is blanked out in place, and
  // its bytes are kept in `_hidden` for writing the document out.
  std::string _document;
  std::vector<HiddenStretch> _hidden;
  std::size_t _start = 0;      // where the body's content begins (the preamble's length)
  std::size_t _offset = 0;     // where the remaining input begins
  std::size_t _stop = 0;       // where the body's content ends
  std::size_t _tag_limit = 0;  // one past the last ">" of the body
  ListType _list_type = PARAGRAPHS;
  std::vector<Search> _searches;
  // The content of the entry read last, in document positions.
  ListEntry::ContentPlace _last_content;
};

class HTMLList::iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = ListEntry;
  using difference_type = std::ptrdiff_t;

  iterator() = default;
  explicit iterator(HTMLList* list) : list_(list) { ++*this; }
  const ListEntry& operator*() const { return *current_; }
  const ListEntry* operator->() const { return &*current_; }
  iterator& operator++() {
    current_ = list_->next();
    return *this;
  }
  void operator++(int) { ++*this; }
  friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.current_; }

 private:
  HTMLList* list_ = nullptr;
  std::optional<ListEntry> current_;
};

inline HTMLList::iterator HTMLList::begin() { return iterator(this); }

}  // namespace bramblet
