/*
 * Builds author entries and recognises the bits of text that surround names: initials, suffixes,
 * dashes that repeat earlier authors, ellipses. An entry starts as the et-al author and becomes
 * another kind when surname and initials both arrive; marks and organisations go through that same
 * constructor and then raise their flag. The text tests keep no state, so they can be called in
 * any order.
 */
#include "references/author.hpp"

#include "text/unicode.hpp"

namespace bramblet {

std::u32string tidy_initials(std::u32string_view initials) {
  std::size_t letters_in_part = 0;
  for (std::size_t i = 0; i < initials.size(); ++i) {
    const char32_t c = initials[i];
    if (c == U' ') {
      letters_in_part = 0;
      continue;
    }
    // The count restarts at a space but not at a point, so «A.B.C.D. E.» reaches four letters at D
    // and comes back with its space.
    if (unicode::is_alpha(c) && ++letters_in_part > 3) return std::u32string(initials);
    // A particle («F. de») is a word, not an initial: gluing it would join two words.
    if (letters_in_part == 1 && unicode::is_lower(c)) return std::u32string(initials);
    // «Jay H.»: a short given name, ending in a lower-case letter and no
    // point, is a word too.
    if (unicode::is_lower(c) && (i + 1 == initials.size() || initials[i + 1] == U' '))
      return std::u32string(initials);
  }
  std::u32string out;
  out.reserve(initials.size());
  for (char32_t c : initials)
    if (c != U' ') out.push_back(c);
  return out;
}

Author::Author(std::optional<Span> span, std::optional<std::u32string> surname,
               std::optional<std::u32string> initials) {
  // An empty string counts as given, which is how `mark` and `organisation` escape the et-al
  // defaults although they have no initials.
  if (!surname || !initials) return;
  is_et_al_ = false;
  surname_ = std::move(*surname);
  initials_ = tidy_initials(*initials);
  span_ = span.value_or(Span{});
}

Author Author::mark(Span span, std::u32string text) {
  Author a(span, std::move(text), std::u32string());
  a.is_mark_ = true;
  return a;
}

Author Author::organisation(Span span, std::u32string name) {
  Author a(span, std::move(name), std::u32string());
  a.is_organisation_ = true;
  return a;
}

bool operator==(const Author& a, const Author& b) {
  // Two et-al authors are equal whatever their other fields hold.
  if (a.is_et_al_ || b.is_et_al_) return a.is_et_al_ == b.is_et_al_;
  return a.is_mark_ == b.is_mark_ && a.is_organisation_ == b.is_organisation_ &&
         a.surname_ == b.surname_ && a.initials_ == b.initials_ && a.suffix_ == b.suffix_ &&
         a.span_ == b.span_;
}

namespace {

std::u32string_view without_closing_mark(std::u32string_view word) {
  if (!word.empty() && (word.back() == U'.' || word.back() == U':')) word.remove_suffix(1);
  return word;
}

}  // namespace

bool is_junior_or_senior(std::u32string_view word) {
  word = without_closing_mark(word);
  return word == U"Jr" || word == U"Sr";
}

bool is_name_suffix(std::u32string_view word) {
  const std::u32string_view bare = without_closing_mark(word);
  // `word` is passed on, not `bare`, because is_junior_or_senior takes off a mark itself: given
  // `bare`, «Jr.:» would lose both marks and pass.
  return is_junior_or_senior(word) || bare == U"II" || bare == U"III" || bare == U"IV";
}

bool is_author_rule(std::u32string_view text) {
  // The point or comma that closes the authors may follow.
  if (!text.empty() && (text.back() == U'.' || text.back() == U',')) text.remove_suffix(1);
  std::size_t dashes = 0;
  for (char32_t c : text) {
    if (c == U'-' || c == U'_' || (c >= 0x2012 && c <= 0x2015) || c == 0x2E3A || c == 0x2E3B)
      ++dashes;
    else if (!unicode::is_space(c))
      return false;
  }
  // Empty text and a single dash fall short here.
  return dashes >= 2;
}

std::size_t ellipsis_length(std::u32string_view text) {
  if (text.starts_with(U"\u2026")) return 1;
  if (text.starts_with(U"...")) return 3;
  return 0;
}

}  // namespace bramblet
