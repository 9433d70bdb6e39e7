#include "html/html_list.hpp"

#include <algorithm>
#include <utility>

#include "html/inline_markup.hpp"
#include "html/markup_units.hpp"
#include "support/log.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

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

// A name of an ASCII-only search, as its characters.
std::string ascii(std::u32string_view name) {
  std::string out;
  for (const char32_t c : name) out.push_back(static_cast<char>(c));
  return out;
}

// Where `code_points` code points of the valid UTF-8 text end.
std::size_t byte_offset(std::string_view text, std::size_t code_points) {
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (code_points == 0) break;
    --code_points;
  }
  return at;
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
  return find_named_tag(text, ascii(name));
}

std::optional<LocatedTag> _next_tag(std::u32string_view text) {
  const auto tag = find_element_tag(text);
  if (!tag) return std::nullopt;
  return LocatedTag{
      unicode::case_fold(text.substr(tag->name_start, tag->name_end - tag->name_start)),
      tag->position};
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

HTMLList::HTMLList(std::string utf8_document) : _document(valid_utf8(std::move(utf8_document))) {
  // Tags are searched for where a browser would read them: comments, CDATA
  // sections and the content of raw-text elements are blanked out, so that a
  // "</li>" or "<p>" inside them is never found.
  _hidden = mask_inert_markup(_document, kBlank);
  _separate_preamble();
  _detect_list_type();
}

HTMLList::HTMLList(std::u32string_view document) : HTMLList(to_utf8(document)) {}

std::u32string HTMLList::preamble() const { return from_utf8(_original(0, _start)); }

std::u32string HTMLList::remaining() const { return from_utf8(_original(_offset, _stop)); }

std::string HTMLList::_original(std::size_t start, std::size_t stop) const {
  std::string out = _document.substr(start, stop - start);
  // The first stretch that ends after `start`; stretches are in order and apart.
  auto it = std::upper_bound(_hidden.begin(), _hidden.end(), start,
                             [](std::size_t at, const HiddenStretch& stretch) {
                               return at < stretch.start + stretch.bytes.size();
                             });
  for (; it != _hidden.end() && it->start < stop; ++it) {
    const std::size_t from = std::max(it->start, start);
    const std::size_t to = std::min(it->start + it->bytes.size(), stop);
    out.replace(from - start, to - from, it->bytes, from - it->start, to - from);
  }
  return out;
}

void HTMLList::_separate_preamble() {
  _start = 0;
  _stop = _document.size();
  const std::string_view whole = _document;
  if (const auto body = find_named_tag(whole, "body")) {
    _start = body->end;
    if (const auto end = find_named_tag(whole, "/body", _start)) _stop = end->start;
  }
  _offset = _start;
  _end_body_at(_stop);
}

void HTMLList::_end_body_at(std::size_t stop) {
  _stop = stop;
  // No tag can end after the last ">", so searches need not look past it.
  const std::size_t last = std::string_view(_document).substr(0, _stop).rfind('>');
  _tag_limit = (last == std::string_view::npos || last < _start) ? _start : last + 1;
}

ListEntry HTMLList::_entry_at(std::size_t start, std::size_t stop) {
  const std::string bytes = _original(start, stop);
  const std::u32string text = from_utf8(bytes);
  const ListEntry::ContentPlace place = ListEntry::content_place(text);
  _last_content = {start + byte_offset(bytes, place.start), start + byte_offset(bytes, place.stop),
                   place.closed};
  return ListEntry::construct(text);
}

void HTMLList::_detect_list_type() {
  while (true) {
    const std::string_view text = searchable();
    const auto tag = find_element_tag(text);
    if (!tag) {
      BRAMBLET_LOG_ERROR(std::string(kListStructureMessage));
      throw ListStructureError();
    }
    const std::u32string name = unicode::case_fold(
        from_utf8(text.substr(tag->name_start, tag->name_end - tag->name_start)));
    if (name == U"ul" || name == U"ol") {
      _list_type = name == U"ul" ? UNORDERED : ORDERED;
      // Its entries are its own items: a later list is not part of it.
      const std::size_t inside = _offset + tag->position.end;
      if (const auto end = _unclosed_list_end(inside, _stop)) _end_body_at(*end);
      return;
    }
    if (name == U"p") {
      _list_type = PARAGRAPHS;
      return;
    }
    _offset += tag->position.end;
  }
}

std::string_view HTMLList::searchable() const {
  if (_offset >= _tag_limit) return {};
  return std::string_view(_document).substr(_offset, _tag_limit - _offset);
}

std::optional<TagPosition> HTMLList::find(std::string_view name) {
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
    search = &_searches.emplace_back(Search{name, _offset, {}});
  }
  search->from = _offset;
  search->found = find_named_tag(searchable(), name);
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
  const auto item = find("li");
  if (!item) return std::nullopt;
  _offset = item->end;
  const std::size_t start = _offset;

  const auto closing = find("/li");
  const auto following = find("li");
  std::size_t stop = _stop;
  if (!closing && !following) {
    // The last item runs to the end of its list, or of the body.
    if (const auto list_end = find(_list_type == UNORDERED ? "/ul" : "/ol")) {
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
  const std::string_view text = std::string_view(_document).substr(start, stop - start);
  std::size_t depth = 0;  // lists opened inside the item and not yet closed
  for (std::size_t at = 0;;) {
    const auto tag = find_list_tag(text, at);
    if (!tag) return std::nullopt;
    if (!tag->closing) {
      ++depth;
    } else if (depth == 0) {
      return start + tag->position.start;
    } else {
      --depth;
    }
    at = tag->position.end;
  }
}

std::optional<ListEntry> HTMLList::_paragraphs_next() {
  const auto paragraph = find("p");
  if (!paragraph) return std::nullopt;
  _offset = paragraph->end;

  const auto closing = find("/p");
  std::size_t text_end = _stop;
  if (closing) {
    text_end = closing->end;
  } else if (const auto following = find("p")) {
    text_end = following->start;
  }
  // The opening tag and the text after it are one stretch of the document.
  _offset = text_end;
  return _entry_at(paragraph->start, text_end);
}

LazySequence<std::string> HTMLList::assemble_html(LazySequence<ListEntry> entries) const {
  return LazySequence<std::string>([this, entries = std::move(entries), written = std::size_t{0},
                                    done = false]() mutable -> std::optional<std::string> {
    if (done) return std::nullopt;
    // The next entry is read only once the one before it is written.
    const auto entry = entries.next();
    if (!entry) {
      done = true;
      return _original(written, _document.size());
    }
    const ListEntry::ContentPlace& place = _last_content;
    std::string chunk = _original(written, place.start);
    chunk += to_utf8(entry->content);
    if (entry->decoration && !place.closed) chunk += to_utf8(_close_tag(*entry->decoration));
    written = place.stop;
    return chunk;
  });
}

}  // namespace bramblet
