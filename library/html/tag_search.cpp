/*
 * Searches text for tags by trying each "<" in turn: white space after it is skipped, the name is
 * checked, and the first ">" after the name closes the tag. Two overloads that read one code point
 * let the same templates class the characters of UTF-8 and UTF-32 text, while fixed names are
 * compared unit by unit in ASCII. The searches share no state; those that take a start are
 * continued by passing a later one.
 */
#include "html/tag_search.hpp"

#include "text/unicode.hpp"

namespace bramblet {
namespace {

// The code point at `at`, moving `at` past it.
char32_t take_code_point(std::u32string_view text, std::size_t& at) { return text[at++]; }

// `at` must lie inside the text. The lead byte gives the number of trailing bytes and, masked, the
// top bits: for C2 A0 there is one, the mask 1F leaves 2, and 2 shifted by six with 20 added gives
// U+00A0.
char32_t take_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t c = lead & (0x3Fu >> trailing);
  for (int k = 0; k < trailing && at < text.size(); ++k)
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  return c;
}

// Where the characters that start at `at` and pass `test` end.
template <class Char, class Test>
std::size_t skip_while(std::basic_string_view<Char> text, std::size_t at, Test test) {
  while (at < text.size()) {
    // `at` moves only once the whole character has passed, so the result is where the failing
    // character starts and never a place inside it.
    std::size_t next = at;
    if (!test(take_code_point(text, next))) break;
    at = next;
  }
  return at;
}

template <class Char>
std::size_t skip_space(std::basic_string_view<Char> text, std::size_t at) {
  return skip_while(text, at, [](char32_t c) { return unicode::is_space(c); });
}

template <class Char>
std::size_t skip_word(std::basic_string_view<Char> text, std::size_t at) {
  return skip_while(text, at, [](char32_t c) { return unicode::is_word(c); });
}

// Whether `name` stands at `at`, ASCII letter case ignored. None of the names
// looked for holds a letter whose case partners reach beyond ASCII (as "k"
// and the Kelvin sign), so comparing in ASCII is what ignoring case means.
template <class Char>
bool name_at(std::basic_string_view<Char> text, std::size_t at, std::string_view name) {
  if (at > text.size() || text.size() - at < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    Char c = text[at + i];
    // Only the text is folded, so `name` must be given in lower case to match.
    if (c >= Char('A') && c <= Char('Z')) c = static_cast<Char>(c + (Char('a') - Char('A')));
    if (c != static_cast<Char>(name[i])) return false;
  }
  return true;
}

}  // namespace

template <class Char>
std::optional<TagPosition> find_named_tag(std::basic_string_view<Char> text, std::string_view name,
                                          std::size_t from) {
  for (std::size_t open = text.find(Char('<'), from); open != text.npos;
       open = text.find(Char('<'), open + 1)) {
    const std::size_t at = skip_space(text, open + 1);
    if (!name_at(text, at, name)) continue;
    const std::size_t close = text.find(Char('>'), at + name.size());
    // Without a ">" further on, no later "<" begins a tag either.
    if (close == text.npos) return std::nullopt;
    // For "li" in "x< li a>" the sign is at 1, the name at 3 and the ">" at 7, which gives the
    // range from 1 to 8.
    return TagPosition{open, close + 1};
  }
  return std::nullopt;
}

template <class Char>
std::optional<ElementTag> find_element_tag(std::basic_string_view<Char> text) {
  for (std::size_t open = text.find(Char('<')); open != text.npos;
       open = text.find(Char('<'), open + 1)) {
    const std::size_t name_start = skip_space(text, open + 1);
    const std::size_t name_end = skip_word(text, name_start);
    // Closing tags are passed over here, as "/" is no word character.
    if (name_end == name_start) continue;
    const std::size_t close = text.find(Char('>'), name_end);
    if (close == text.npos) return std::nullopt;
    return ElementTag{{open, close + 1}, name_start, name_end};
  }
  return std::nullopt;
}

template <class Char>
std::optional<ListTag> find_list_tag(std::basic_string_view<Char> text, std::size_t from) {
  for (std::size_t open = text.find(Char('<'), from); open != text.npos;
       open = text.find(Char('<'), open + 1)) {
    std::size_t at = skip_space(text, open + 1);
    const bool closing = at < text.size() && text[at] == Char('/');
    // White space may stand before the "/" but not after it: "< /ul>" is found, "</ ul>" is not.
    if (closing) ++at;
    if (!name_at(text, at, "ul") && !name_at(text, at, "ol")) continue;
    const std::size_t close = text.find(Char('>'), at + 2);
    if (close == text.npos) return std::nullopt;
    return ListTag{{open, close + 1}, closing};
  }
  return std::nullopt;
}

// The template bodies are visible in this source only, so a search over another character type
// needs its own line here to link.
template std::optional<TagPosition> find_named_tag(std::string_view, std::string_view, std::size_t);
template std::optional<TagPosition> find_named_tag(std::u32string_view, std::string_view,
                                                   std::size_t);
template std::optional<ElementTag> find_element_tag(std::string_view);
template std::optional<ElementTag> find_element_tag(std::u32string_view);
template std::optional<ListTag> find_list_tag(std::string_view, std::size_t);
template std::optional<ListTag> find_list_tag(std::u32string_view, std::size_t);

}  // namespace bramblet
