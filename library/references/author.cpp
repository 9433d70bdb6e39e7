#include "references/author.hpp"

#include "text/unicode.hpp"

namespace bramblet {

std::u32string tidy_initials(std::u32string_view initials) {
  std::size_t letters_in_part = 0;
  for (char32_t c : initials) {
    if (c == U' ') {
      letters_in_part = 0;
      continue;
    }
    if (unicode::is_alpha(c) && ++letters_in_part > 3) return std::u32string(initials);
    // A particle («F. de») is a word, not an initial: gluing it would join two words.
    if (letters_in_part == 1 && unicode::is_lower(c)) return std::u32string(initials);
  }
  std::u32string out;
  out.reserve(initials.size());
  for (char32_t c : initials)
    if (c != U' ') out.push_back(c);
  return out;
}

Author::Author(std::optional<Span> span, std::optional<std::u32string> surname,
               std::optional<std::u32string> initials) {
  if (!surname || !initials) return;
  is_et_al_ = false;
  surname_ = std::move(*surname);
  initials_ = tidy_initials(*initials);
  span_ = span.value_or(Span{});
}

bool operator==(const Author& a, const Author& b) {
  if (a.is_et_al_ || b.is_et_al_) return a.is_et_al_ == b.is_et_al_;
  return a.surname_ == b.surname_ && a.initials_ == b.initials_ && a.span_ == b.span_;
}

}  // namespace bramblet
