#include "html/markup_units.hpp"

#include <algorithm>
#include <array>

namespace bramblet {
namespace {

constexpr std::size_t npos = std::u32string_view::npos;

// Elements whose content a browser reads as text up to their closing tag.
constexpr std::array<std::u32string_view, 10> kRawTextElements = {
    U"script", U"style",   U"textarea", U"title",    U"xmp",
    U"iframe", U"noembed", U"noframes", U"noscript", U"plaintext",
};

char32_t ascii_lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c; }

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// White space that ends a tag name.
bool is_tag_space(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\f' || c == U'\r';
}

bool same_name(std::u32string_view a, std::u32string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

bool has_at(std::u32string_view text, std::size_t at, std::u32string_view part) {
  return text.substr(at, part.size()) == part;
}

// The name of the tag that opens at `open` as a browser reads it: letters
// first, then anything up to white space, "/" or ">".
std::u32string_view tag_name_at(std::u32string_view text, std::size_t open) {
  std::size_t i = open + 1;
  if (i >= text.size() || !is_ascii_letter(text[i])) return {};
  while (i < text.size() && !is_tag_space(text[i]) && text[i] != U'/' && text[i] != U'>') ++i;
  return text.substr(open + 1, i - open - 1);
}

// Whether a browser starts markup at this "<": a tag name, "/", "!" or "?"
// follows it. Any other "<" is text to a browser.
bool starts_markup(std::u32string_view text, std::size_t open) {
  if (open + 1 >= text.size()) return false;
  const char32_t c = text[open + 1];
  return is_ascii_letter(c) || c == U'/' || c == U'!' || c == U'?';
}

}  // namespace

bool is_raw_text_element(std::u32string_view name) {
  for (const std::u32string_view element : kRawTextElements)
    if (same_name(name, element)) return true;
  return false;
}

std::size_t MarkupScanner::first_greater_than(std::size_t from) {
  Memo& m = greater_than_;
  if (m.from == npos || from < m.from || (m.found != npos && from > m.found)) {
    m.from = from;
    m.found = text_.find(U'>', from);
  }
  return m.found;
}

std::size_t MarkupScanner::first_cdata_end(std::size_t from) {
  Memo& m = cdata_end_;
  if (m.from == npos || from < m.from || (m.found != npos && from > m.found)) {
    m.from = from;
    m.found = text_.find(U"]]>", from);
  }
  return m.found;
}

std::size_t MarkupScanner::first_markup_start(std::size_t from) {
  Memo& m = markup_start_;
  if (m.from == npos || from < m.from || (m.found != npos && from > m.found)) {
    m.from = from;
    m.found = npos;
    for (std::size_t at = text_.find(U'<', from); at != npos; at = text_.find(U'<', at + 1)) {
      if (starts_markup(text_, at)) {
        m.found = at;
        break;
      }
    }
  }
  return m.found;
}

std::size_t MarkupScanner::comment_end(std::size_t open) const {
  // The "--" of "<!--" may begin the end too: "<!-->" is a whole comment.
  for (std::size_t at = text_.find(U"--", open + 2); at != npos; at = text_.find(U"--", at + 1)) {
    if (has_at(text_, at + 2, U">")) return at + 3;
    if (has_at(text_, at + 2, U"!>")) return at + 4;
  }
  return text_.size();
}

std::size_t MarkupScanner::raw_text_end(std::u32string_view name, std::size_t from) const {
  for (std::size_t at = text_.find(U"</", from); at != npos; at = text_.find(U"</", at + 2)) {
    const std::size_t after = at + 2 + name.size();
    if (after >= text_.size()) break;
    const char32_t next = text_[after];
    const bool ends_name = is_tag_space(next) || next == U'/' || next == U'>';
    if (ends_name && same_name(text_.substr(at + 2, name.size()), name)) return at;
  }
  return npos;
}

std::optional<MarkupUnit> MarkupScanner::inert_unit_at(std::size_t open) {
  if (has_at(text_, open, U"<!--")) {
    const std::size_t end = comment_end(open);
    return MarkupUnit{MarkupUnit::Comment, open, end, open, end, false};
  }
  if (has_at(text_, open, U"<![CDATA[")) {
    const std::size_t close = first_cdata_end(open + 9);
    if (close == npos) return std::nullopt;
    return MarkupUnit{MarkupUnit::CData, open, close + 3, open, close + 3, false};
  }
  const std::u32string_view name = tag_name_at(text_, open);
  if (name.empty() || !is_raw_text_element(name)) return std::nullopt;
  const std::size_t close = first_greater_than(open + 1);
  if (close == npos) return std::nullopt;
  const std::size_t content = close + 1;
  const std::size_t closing = same_name(name, U"plaintext") ? npos : raw_text_end(name, content);
  const bool references = same_name(name, U"textarea") || same_name(name, U"title");
  if (closing == npos) {
    return MarkupUnit{
        MarkupUnit::RawTextElement, open, text_.size(), content, text_.size(), references};
  }
  const std::size_t closing_end = text_.find(U'>', closing);
  const std::size_t end = closing_end == npos ? text_.size() : closing_end + 1;
  return MarkupUnit{MarkupUnit::RawTextElement, open, end, content, closing, references};
}

const std::optional<MarkupUnit>& MarkupScanner::inert_unit(std::size_t open) {
  if (inert_.at != open) inert_ = {open, inert_unit_at(open)};
  return inert_.unit;
}

std::optional<MarkupUnit> MarkupScanner::unit_at(std::size_t open) {
  if (const auto& inert = inert_unit(open)) return inert;
  const std::size_t close = first_greater_than(open + 1);
  if (close == npos) return std::nullopt;
  // A stray sign is text when a unit that hides markup begins before its ">".
  if (!starts_markup(text_, open)) {
    const std::size_t next = first_markup_start(open + 1);
    if (next < close && inert_unit(next)) return std::nullopt;
  }
  return MarkupUnit{MarkupUnit::Tag, open, close + 1, close + 1, close + 1, false};
}

std::optional<MarkupUnit> MarkupScanner::next(std::size_t from) {
  for (std::size_t open = text_.find(U'<', from); open != npos; open = text_.find(U'<', open + 1)) {
    if (auto unit = unit_at(open)) return unit;
  }
  return std::nullopt;
}

std::optional<std::u32string> mask_inert_markup(std::u32string_view text, char32_t replacement) {
  std::optional<std::u32string> masked;
  MarkupScanner scanner(text);
  for (auto unit = scanner.next(0); unit; unit = scanner.next(unit->end)) {
    if (unit->inert_start == unit->inert_end) continue;
    if (!masked) masked.emplace(text);
    std::fill(masked->begin() + static_cast<std::ptrdiff_t>(unit->inert_start),
              masked->begin() + static_cast<std::ptrdiff_t>(unit->inert_end), replacement);
  }
  return masked;
}

}  // namespace bramblet
