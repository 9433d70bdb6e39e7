// Inline markup of one HTML list entry: removing its tags to get plain text,
// and putting tags back around or inside the formatted parts.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bramblet {

// A tag that has no element name to close ("<!-- note -->", "</i>").
class TagError : public std::runtime_error {
 public:
  explicit TagError(std::u32string tag);
  const std::u32string& tag() const { return tag_; }

 private:
  std::u32string tag_;
};

// At most this many of the tags open at a place are put around a text there,
// together at most this many code points long: tags nested thousands deep
// around every surname of a long author list would otherwise make the output
// grow with the product of the two.
inline constexpr std::size_t kMaxEnclosingTags = 16;
inline constexpr std::size_t kMaxEnclosingMarkup = 1024;

// The tags removed from one entry. Each pair holds the length of the decoded
// text that stood right before the tag (since the previous tag or the start),
// and the tag exactly as written. The text after the last tag is not
// recorded. A tag's position in the plain text is the running total of the
// lengths up to and including its own pair.
struct ExtractedTags {
  std::vector<std::pair<std::size_t, std::u32string>> pairs;

  ExtractedTags() = default;
  explicit ExtractedTags(std::vector<std::pair<std::size_t, std::u32string>> pairs_in)
      : pairs(std::move(pairs_in)) {}
  // Decoded pieces (one more than there are tags) and the tags between them.
  // Throws std::invalid_argument when the counts do not fit.
  ExtractedTags(const std::vector<std::u32string>& pieces, const std::vector<std::u32string>& tags);

  bool empty() const { return pairs.empty(); }

  // `text` wrapped in the element tags still open at `position` of the plain
  // text (a tag standing exactly at `position` counts). Comments,
  // declarations, processing instructions, void elements, self-closing tags
  // and other tags that open no element are never held open.
  std::u32string surround_tags(std::u32string_view text, std::size_t position) const;
  // The element tags that surround_tags puts around a text at `position`,
  // outermost first: the innermost of those open there, at most
  // kMaxEnclosingTags of them and kMaxEnclosingMarkup code points.
  std::vector<std::u32string_view> open_tags(std::size_t position) const;

  // `piece`, a stretch of the plain text starting at `position`, with the tags
  // that stand inside it (or at either end) put back. When a tag is put back,
  // the text before each inserted tag is escaped; without any, the piece comes
  // back unchanged.
  std::u32string insert_tags(std::u32string_view piece, std::size_t position) const;
  // The tags that insert_tags puts back into a piece of `length` code points
  // starting at `position`, each with its place relative to the piece.
  std::vector<std::pair<std::size_t, std::u32string_view>> tags_within(std::size_t length,
                                                                       std::size_t position) const;

  bool operator==(const ExtractedTags&) const = default;
};

// The plain text of an entry (tags removed, character references decoded)
// and the record of its tags. Tags are runs from "<" to the next ">"; a
// comment or CDATA section is one tag however many ">" it holds, and the
// content of a raw-text element (script, textarea, xmp, ...) is text between
// the element's two tags (see markup_units.hpp).
std::pair<std::u32string, ExtractedTags> extract_tags(std::u32string_view content);

// Whether the tag begins with "</".
bool is_closing(std::u32string_view tag);

// The element a tag opens and leaves open for a later closing tag, its name
// in lower case; nothing for comments, void elements, self-closing tags and
// closing tags.
std::optional<std::u32string> opened_element(std::u32string_view tag);
// The element a closing tag "</name>" ends, its name in lower case; nothing
// for other tags and for closing tags of void elements.
std::optional<std::u32string> closed_element(std::u32string_view tag);

// "</name>" for an opening tag "<name ...>" (white space allowed before and
// after the "<"; the name keeps its case). Throws TagError for a tag without
// an element name.
std::u32string _close_tag(std::u32string_view tag);

}  // namespace bramblet
