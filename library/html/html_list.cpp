#include "html/html_list.hpp"

#include <utility>

#include "html/inline_markup.hpp"
#include "html/markup_units.hpp"
#include "support/log.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

// An opening element tag; group 1 is its name.
const Regex& opening_tag_pattern() {
  static const Regex pattern(U"<\\s*(\\w+)[^>]*>", Regex::IgnoreCase);
  return pattern;
}

// Whether `text` ends with "</", the name exactly as written, and ">", white
// space allowed on either side of the name; gives where that tag starts.
std::optional<std::size_t> closing_tag_at_end(std::u32string_view text, std::u32string_view name) {
  std::size_t i = text.size();
  if (i == 0 || text[i - 1] != U'>') return std::nullopt;
  --i;
  while (i > 0 && unicode::is_space(text[i - 1])) --i;
  if (i < name.size() || text.substr(i - name.size(), name.size()) != name) return std::nullopt;
  i -= name.size();
  while (i > 0 && unicode::is_space(text[i - 1])) --i;
  if (i < 2 || text.substr(i - 2, 2) != U"</") return std::nullopt;
  return i - 2;
}

// Whether the text begins with a raw-text element (see markup_units.hpp).
bool starts_raw_text(std::u32string_view text) {
  const auto unit = MarkupScanner(text).next(0);
  return unit && unit->start == 0 && unit->kind == MarkupUnit::RawTextElement;
}

// Whether a tag of the text begins at `at` and runs to the text's end.
bool ends_with_markup(std::u32string_view text, std::size_t at) {
  MarkupScanner scanner(text);
  auto unit = scanner.next(0);
  while (unit && unit->end < text.size()) unit = scanner.next(unit->end);
  if (!unit) return false;
  // A raw-text element's closing tag is a tag of its own.
  return unit->start == at || (unit->kind == MarkupUnit::RawTextElement && unit->inert_end == at);
}

// "<", optional white space, the name, and the rest of the tag.
const Regex& tag_pattern(std::u32string_view name) {
  std::u32string pattern = U"<\\s*";
  pattern += name;
  pattern += U"[^>]*>";
  return cached_regex(pattern, Regex::IgnoreCase);
}

std::optional<TagPosition> first_tag(const Regex& pattern, std::u32string_view text) {
  const auto match = pattern.search(text);
  if (!match) return std::nullopt;
  return TagPosition{match->start(), match->end()};
}

// The text of an entry: "\r\n" and a lone "\r" become "\n", so that a line
// end stays one white-space character however the document wrote it.
std::u32string with_unified_line_ends(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back(U'\n');
    if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
  }
  return out;
}

// How a trimmed entry text divides into a leading opening tag (the
// decoration), the content, and a closing tag of the same name at the end.
struct EntryParts {
  bool decorated = false;
  std::size_t decoration_end = 0;
  std::size_t content_start = 0;
  std::size_t content_stop = 0;
  bool closed = false;
};

EntryParts split_entry(std::u32string_view entry) {
  const auto tag = opening_tag_pattern().match(entry);
  // The content of a raw-text element is text: without its element's tag in
  // front of it, it would be read as markup.
  if (!tag || starts_raw_text(entry)) return {false, 0, 0, entry.size(), false};

  const std::size_t decoration_end = tag->end();
  const std::u32string_view rest = entry.substr(decoration_end);
  if (const auto closing = closing_tag_at_end(rest, tag->str(1))) {
    // Unless it only looks like one inside a comment left open.
    if (ends_with_markup(rest, *closing)) {
      const std::u32string_view content = trim(rest.substr(0, *closing));
      const auto start = decoration_end + static_cast<std::size_t>(content.data() - rest.data());
      return {true, decoration_end, start, start + content.size(), true};
    }
  }
  return {true, decoration_end, decoration_end, entry.size(), false};
}

}  // namespace

ListStructureError::ListStructureError() : std::runtime_error(std::string(kListStructureMessage)) {}

std::optional<TagPosition> _find_tag(std::u32string_view text, std::u32string_view name) {
  return first_tag(tag_pattern(name), text);
}

std::optional<LocatedTag> _next_tag(std::u32string_view text) {
  const auto match = opening_tag_pattern().search(text);
  if (!match) return std::nullopt;
  return LocatedTag{unicode::case_fold(match->str(1)), {match->start(), match->end()}};
}

ListEntry ListEntry::construct(std::u32string_view text) {
  const std::u32string normal = normalize_space(trim(with_unified_line_ends(text)));
  const EntryParts parts = split_entry(normal);
  if (!parts.decorated) return {std::nullopt, normal};
  return {normal.substr(0, parts.decoration_end),
          normal.substr(parts.content_start, parts.content_stop - parts.content_start)};
}

ListEntry::ContentPlace ListEntry::content_place(std::u32string_view text) {
  const std::u32string_view entry = trim(text);
  const auto offset = static_cast<std::size_t>(entry.data() - text.data());
  const EntryParts parts = split_entry(entry);
  return {offset + parts.content_start, offset + parts.content_stop, parts.closed};
}

std::u32string ListEntry::to_str() const {
  if (!decoration) return content;
  return *decoration + content + _close_tag(*decoration);
}

HTMLList::HTMLList(std::u32string document) : _document(std::move(document)) {
  // Every search runs on a part of the document: make it valid text once, so
  // that the engine need not check the whole rest of it on every search.
  if (!is_valid_utf32(_document)) {
    for (char32_t& c : _document) {
      if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    }
  }
  // Tags are searched for where a browser would read them: comments, CDATA
  // sections and the content of raw-text elements are blanked out in the copy
  // that is searched, so that a "</li>" or "<p>" inside them is never found.
  if (auto masked = mask_inert_markup(_document, kBlank)) _masked = std::move(*masked);
  const ValidTextScope valid;
  _separate_preamble();
  _detect_list_type();
}

void HTMLList::_separate_preamble() {
  _start = 0;
  _stop = _document.size();
  const std::u32string_view whole = searched();
  if (const auto body = _find_tag(whole, U"body")) {
    _start = body->end;
    if (const auto end = _find_tag(whole.substr(_start), U"/body")) _stop = _start + end->start;
  }
  _offset = _start;
  _end_body_at(_stop);
}

void HTMLList::_end_body_at(std::size_t stop) {
  _stop = stop;
  // No tag can end after the last ">", so searches need not look past it.
  const std::size_t last = searched().substr(0, _stop).rfind(U'>');
  _tag_limit = (last == std::u32string_view::npos || last < _start) ? _start : last + 1;
}

ListEntry HTMLList::_entry_at(std::size_t start, std::size_t stop) {
  const std::u32string_view text = std::u32string_view(_document).substr(start, stop - start);
  _last_content = ListEntry::content_place(text);
  _last_content.start += start;
  _last_content.stop += start;
  return ListEntry::construct(text);
}

void HTMLList::_detect_list_type() {
  while (true) {
    const auto tag = _next_tag(searchable());
    if (!tag) {
      BRAMBLET_LOG_ERROR(std::string(kListStructureMessage));
      throw ListStructureError();
    }
    if (tag->name == U"ul" || tag->name == U"ol") {
      _list_type = tag->name == U"ul" ? UNORDERED : ORDERED;
      // Its entries are its own items: a later list is not part of it.
      const std::size_t inside = _offset + tag->position.end;
      if (const auto end = _unclosed_list_end(inside, _stop)) _end_body_at(*end);
      return;
    }
    if (tag->name == U"p") {
      _list_type = PARAGRAPHS;
      return;
    }
    _offset += tag->position.end;
  }
}

std::u32string_view HTMLList::searchable() const {
  if (_offset >= _tag_limit) return {};
  return searched().substr(_offset, _tag_limit - _offset);
}

std::optional<TagPosition> HTMLList::find(std::u32string_view name) {
  Search* search = nullptr;
  for (auto& s : _searches) {
    if (s.name == name) search = &s;
  }
  // A remembered answer holds as long as reading has not passed the tag found,
  // and for ever when none was found: the input only shrinks from the front.
  if (search && search->from <= _offset && (!search->found || search->found->start >= _offset)) {
    return search->found;
  }
  if (!search) {
    search = &_searches.emplace_back(Search{std::u32string(name), &tag_pattern(name), _offset, {}});
  }
  const ValidTextScope valid;
  search->from = _offset;
  search->found = first_tag(*search->pattern, searchable());
  if (search->found) {
    search->found->start += _offset;
    search->found->end += _offset;
  }
  return search->found;
}

std::optional<ListEntry> HTMLList::next() {
  return _list_type == PARAGRAPHS ? _paragraphs_next() : _list_next();
}

std::optional<ListEntry> HTMLList::_list_next() {
  const auto item = find(U"li");
  if (!item) return std::nullopt;
  _offset = item->end;
  const std::size_t start = _offset;

  const auto closing = find(U"/li");
  const auto following = find(U"li");
  std::size_t stop = _stop;
  if (!closing && !following) {
    // The last item runs to the end of its list, or of the body.
    if (const auto list_end = find(_list_type == UNORDERED ? U"/ul" : U"/ol")) {
      stop = list_end->start;
    }
  } else if (closing) {
    // Also when another item opens first: the two become one entry.
    stop = closing->start;
    _offset = closing->end;
  } else {
    stop = following->start;
    _offset = following->start;
  }
  // An item never runs past the end of the list that holds it: word
  // processors leave items unclosed, and the closing list tag, the headings
  // and the next list after it would otherwise end up inside the entry.
  if (const auto list_end = _unclosed_list_end(start, stop)) {
    stop = *list_end;
    _offset = *list_end;
  }
  return _entry_at(start, stop);
}

std::optional<std::size_t> HTMLList::_unclosed_list_end(std::size_t start, std::size_t stop) const {
  // Group 1 holds the slash of a closing tag.
  static const Regex list_tag(U"<\\s*(/?)(?:ul|ol)[^>]*>", Regex::IgnoreCase);
  const std::u32string_view text = searched().substr(start, stop - start);
  const ValidTextScope valid;
  std::size_t depth = 0;  // lists opened inside the item and not yet closed
  for (std::size_t at = 0;;) {
    const auto tag = list_tag.search(text, at);
    if (!tag) return std::nullopt;
    if (tag->str(1).empty()) {
      ++depth;
    } else if (depth == 0) {
      return start + tag->start();
    } else {
      --depth;
    }
    at = tag->end();
  }
}

std::optional<ListEntry> HTMLList::_paragraphs_next() {
  const auto paragraph = find(U"p");
  if (!paragraph) return std::nullopt;
  _offset = paragraph->end;

  const auto closing = find(U"/p");
  std::size_t text_end = _stop;
  if (closing) {
    text_end = closing->end;
  } else if (const auto following = find(U"p")) {
    text_end = following->start;
  }
  // The opening tag and the text after it are one stretch of the document.
  _offset = text_end;
  return _entry_at(paragraph->start, text_end);
}

LazySequence<std::u32string> HTMLList::assemble_html(LazySequence<ListEntry> entries) const {
  return LazySequence<std::u32string>([this, entries = std::move(entries), written = std::size_t{0},
                                       done = false]() mutable -> std::optional<std::u32string> {
    if (done) return std::nullopt;
    const std::u32string_view document = _document;
    // The next entry is read only once the one before it is written.
    const auto entry = entries.next();
    if (!entry) {
      done = true;
      return std::u32string(document.substr(written));
    }
    const ListEntry::ContentPlace& place = _last_content;
    std::u32string chunk(document.substr(written, place.start - written));
    chunk += entry->content;
    if (entry->decoration && !place.closed) chunk += _close_tag(*entry->decoration);
    written = place.stop;
    return chunk;
  });
}

}  // namespace bramblet
