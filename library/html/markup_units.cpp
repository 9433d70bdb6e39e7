/*
 * Cuts HTML source into units by trying each "<" in turn, first as a comment, CDATA section or
 * raw-text element and only then as a tag that ends at the next ">". Some searches keep their last
 * answer in the scanner, and `unit_at` leans on these when it weighs a stray sign against the
 * markup after it. The masking function walks a UTF-8 text with such a scanner, collects the
 * stretches a browser reads as no markup, and overwrites them once the walk is over.
 */
#include "html/markup_units.hpp"

#include <algorithm>
#include <array>

namespace bramblet {
namespace {

constexpr std::size_t npos = std::u32string_view::npos;

// Elements whose content a browser reads as text up to their closing tag.
constexpr std::array<std::string_view, 10> kRawTextElements = {
    "script", "style",   "textarea", "title",    "xmp",
    "iframe", "noembed", "noframes", "noscript", "plaintext",
};

template <class Char>
Char ascii_lower(Char c) {
  return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c + (Char('a') - Char('A'))) : c;
}

template <class Char>
bool is_ascii_letter(Char c) {
  return (c >= Char('a') && c <= Char('z')) || (c >= Char('A') && c <= Char('Z'));
}

// White space that ends a tag name.
template <class Char>
bool is_tag_space(Char c) {
  return c == Char(' ') || c == Char('\t') || c == Char('\n') || c == Char('\f') || c == Char('\r');
}

// `b` is ASCII: a UTF-8 byte of a longer sequence never equals one of its
// characters, just as a code point beyond ASCII never does.
template <class Char>
bool same_as_ascii(std::basic_string_view<Char> a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != static_cast<Char>(ascii_lower(b[i]))) return false;
  return true;
}

template <class Char>
bool same_name(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

template <class Char>
bool has_at(std::basic_string_view<Char> text, std::size_t at, std::string_view part) {
  // The first test keeps the subtraction from wrapping round when `at` lies past the end.
  if (at > text.size() || text.size() - at < part.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i)
    if (text[at + i] != static_cast<Char>(part[i])) return false;
  return true;
}

// The first place at or after `from` where the ASCII `part` stands.
template <class Char>
std::size_t find_ascii(std::basic_string_view<Char> text, std::string_view part, std::size_t from) {
  for (std::size_t at = text.find(static_cast<Char>(part[0]), from); at != npos;
       at = text.find(static_cast<Char>(part[0]), at + 1)) {
    if (has_at(text, at, part)) return at;
  }
  return npos;
}

// The name of the tag that opens at `open` as a browser reads it: letters
// first, then anything up to white space, "/" or ">".
template <class Char>
std::basic_string_view<Char> tag_name_at(std::basic_string_view<Char> text, std::size_t open) {
  std::size_t i = open + 1;
  // An empty name tells the caller that no tag name stands here, as in "</b>" or "< b".
  if (i >= text.size() || !is_ascii_letter(text[i])) return {};
  while (i < text.size() && !is_tag_space(text[i]) && text[i] != Char('/') && text[i] != Char('>'))
    ++i;
  return text.substr(open + 1, i - open - 1);
}

// Whether a browser starts markup at this "<": a tag name, "/", "!" or "?"
// follows it. Any other "<" is text to a browser.
template <class Char>
bool starts_markup(std::basic_string_view<Char> text, std::size_t open) {
  if (open + 1 >= text.size()) return false;
  const Char c = text[open + 1];
  return is_ascii_letter(c) || c == Char('/') || c == Char('!') || c == Char('?');
}

template <class Char>
bool is_raw_text_name(std::basic_string_view<Char> name) {
  for (const std::string_view element : kRawTextElements)
    if (same_as_ascii(name, element)) return true;
  return false;
}

}  // namespace

bool is_raw_text_element(std::u32string_view name) { return is_raw_text_name(name); }

template <class Char>
std::size_t BasicMarkupScanner<Char>::first_greater_than(std::size_t from) {
  Memo& m = greater_than_;
  // An answer holds for each start from the one asked up to the place found, and for all later
  // starts when nothing was found. In "a<b>c>" a search from 1 finds 3, which also answers 2 and
  // 3; asking from 4 searches again and finds 5.
  if (m.from == npos || from < m.from || (m.found != npos && from > m.found)) {
    m.from = from;
    m.found = text_.find(Char('>'), from);
  }
  return m.found;
}

template <class Char>
std::size_t BasicMarkupScanner<Char>::first_cdata_end(std::size_t from) {
  Memo& m = cdata_end_;
  if (m.from == npos || from < m.from || (m.found != npos && from > m.found)) {
    m.from = from;
    m.found = find_ascii(text_, "]]>", from);
  }
  return m.found;
}

template <class Char>
std::size_t BasicMarkupScanner<Char>::first_markup_start(std::size_t from) {
  Memo& m = markup_start_;
  if (m.from == npos || from < m.from || (m.found != npos && from > m.found)) {
    m.from = from;
    m.found = npos;
    for (std::size_t at = text_.find(Char('<'), from); at != npos;
         at = text_.find(Char('<'), at + 1)) {
      if (starts_markup(text_, at)) {
        m.found = at;
        break;
      }
    }
  }
  return m.found;
}

template <class Char>
std::size_t BasicMarkupScanner<Char>::comment_end(std::size_t open) const {
  // The "--" of "<!--" may begin the end too: "<!-->" is a whole comment.
  for (std::size_t at = find_ascii(text_, "--", open + 2); at != npos;
       at = find_ascii(text_, "--", at + 1)) {
    // The search moves on by one dash at a time: in "<!--->" the pair at 2 fails, and the pair at
    // 3 ends the comment at 6.
    if (has_at(text_, at + 2, ">")) return at + 3;
    if (has_at(text_, at + 2, "!>")) return at + 4;
  }
  return text_.size();
}

template <class Char>
std::size_t BasicMarkupScanner<Char>::raw_text_end(View name, std::size_t from) const {
  for (std::size_t at = find_ascii(text_, "</", from); at != npos;
       at = find_ascii(text_, "</", at + 2)) {
    const std::size_t after = at + 2 + name.size();
    // Any later "</" lies closer still to the end, so none could be followed by the whole name and
    // the character that ends it.
    if (after >= text_.size()) break;
    const Char next = text_[after];
    const bool ends_name = is_tag_space(next) || next == Char('/') || next == Char('>');
    if (ends_name && same_name(text_.substr(at + 2, name.size()), name)) return at;
  }
  return npos;
}

template <class Char>
std::optional<MarkupUnit> BasicMarkupScanner<Char>::inert_unit_at(std::size_t open) {
  if (has_at(text_, open, "<!--")) {
    const std::size_t end = comment_end(open);
    return MarkupUnit{MarkupUnit::Comment, open, end, open, end, false};
  }
  if (has_at(text_, open, "<![CDATA[")) {
    const std::size_t close = first_cdata_end(open + 9);
    if (close == npos) return std::nullopt;
    return MarkupUnit{MarkupUnit::CData, open, close + 3, open, close + 3, false};
  }
  const View name = tag_name_at(text_, open);
  if (name.empty() || !is_raw_text_name(name)) return std::nullopt;
  const std::size_t close = first_greater_than(open + 1);
  if (close == npos) return std::nullopt;
  const std::size_t content = close + 1;
  // A plaintext element has no end, so a "</plaintext>" in it is content like the rest.
  const std::size_t closing = same_as_ascii(name, "plaintext") ? npos : raw_text_end(name, content);
  const bool references = same_as_ascii(name, "textarea") || same_as_ascii(name, "title");
  if (closing == npos) {
    return MarkupUnit{
        MarkupUnit::RawTextElement, open, text_.size(), content, text_.size(), references};
  }
  // Searched directly, so that the memo of first_greater_than stays put for signs before this unit
  // that are still to be asked about.
  const std::size_t closing_end = text_.find(Char('>'), closing);
  const std::size_t end = closing_end == npos ? text_.size() : closing_end + 1;
  // For "<title>a</title>" at 0, the content is the range from 7 to 8 and the unit ends at 16.
  return MarkupUnit{MarkupUnit::RawTextElement, open, end, content, closing, references};
}

// The reference points into a single slot that a call for another place overwrites, so unit_at
// copies the answer out or is finished with it before asking again.
template <class Char>
const std::optional<MarkupUnit>& BasicMarkupScanner<Char>::inert_unit(std::size_t open) {
  if (inert_.at != open) inert_ = {open, inert_unit_at(open)};
  return inert_.unit;
}

template <class Char>
std::optional<MarkupUnit> BasicMarkupScanner<Char>::unit_at(std::size_t open) {
  if (const auto& inert = inert_unit(open)) return inert;
  const std::size_t close = first_greater_than(open + 1);
  if (close == npos) return std::nullopt;
  // A stray sign is text when a unit that hides markup begins before its ">".
  if (!starts_markup(text_, open)) {
    // For the sign at 2 in "a < b <!-- > -->" the ">" is at 11 and the comment at 6, so the sign
    // is text; in "a < b <i>" no such unit comes first and the tag runs from 2 to 9. An npos here
    // fails the comparison with `close`.
    const std::size_t next = first_markup_start(open + 1);
    if (next < close && inert_unit(next)) return std::nullopt;
  }
  return MarkupUnit{MarkupUnit::Tag, open, close + 1, close + 1, close + 1, false};
}

template <class Char>
std::optional<MarkupUnit> BasicMarkupScanner<Char>::next(std::size_t from) {
  for (std::size_t open = text_.find(Char('<'), from); open != npos;
       open = text_.find(Char('<'), open + 1)) {
    // A sign that gives no unit does not end the walk: in "< <!-- a" the first has no ">" after
    // it, yet the comment at 2 runs to the end.
    if (auto unit = unit_at(open)) return unit;
  }
  return std::nullopt;
}

template class BasicMarkupScanner<char32_t>;
template class BasicMarkupScanner<char>;

// With "#" as replacement, "x<!--a-->y" becomes "x########y", and the one stretch returned starts
// at 1 and holds the eight bytes of the comment.
std::vector<HiddenStretch> mask_inert_markup(std::string& text, char replacement) {
  // All stretches are found before any is overwritten: the scanner reads the
  // text as it was.
  std::vector<HiddenStretch> hidden;
  {
    Utf8MarkupScanner scanner(text);
    for (auto unit = scanner.next(0); unit; unit = scanner.next(unit->end)) {
      if (unit->inert_start == unit->inert_end) continue;
      hidden.push_back(
          {unit->inert_start, text.substr(unit->inert_start, unit->inert_end - unit->inert_start)});
    }
  }
  // Each stretch is replaced by as many bytes as it had, so the starts of the later ones still
  // hold.
  for (const HiddenStretch& stretch : hidden)
    text.replace(stretch.start, stretch.bytes.size(), stretch.bytes.size(), replacement);
  return hidden;
}

}  // namespace bramblet
