// The white-space rule of the program, written once for every kind of text
// that applies it: a run of two or more white-space characters becomes one
// space (a single one stays as it is), and a space, no-break space or narrow
// no-break space right before ".", ",", ";" or ":" is dropped. Nothing is
// trimmed. The same result as two regular-expression substitutions, in one
// pass.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "text/unicode.hpp"

namespace bramblet::white_space {

// The punctuation that a space before it is dropped for.
constexpr bool is_pause(char32_t c) { return c == U'.' || c == U',' || c == U';' || c == U':'; }
// The white space that goes before a pause; a tab or line break stays.
constexpr bool goes_before_pause(char32_t c) { return c == U' ' || c == 0x00A0 || c == 0x202F; }

struct AnyMayGo {
  constexpr bool operator()(std::size_t) const { return true; }
};

// Walks `text` under the rule and calls keep(i, c) for every character of the
// result, in order: c is text[i], or the one character that stands for the
// run of white space beginning at i. may_go(i) says whether the white space
// at i may be dropped before a pause (a caller whose text holds markup keeps
// the markup's own white space). keep is never called with an i less than
// the number of characters kept before, so the result may overwrite `text`.
// `CharT` is char32_t, or char for text known to be ASCII.
template <class CharT, class Keep, class MayGo = AnyMayGo>
void normalize(std::basic_string_view<CharT> text, Keep&& keep, MayGo&& may_go = {}) {
  const auto at = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<std::make_unsigned_t<CharT>>(text[i]));
  };
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const char32_t c = at(i);
    // Printable ASCII, nearly every character of a reference, first.
    if ((c > U' ' && c < 0x80) || !unicode::is_space(c)) {
      keep(i, c);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < n && unicode::is_space(at(j))) ++j;
    const char32_t kept = j - i >= 2 ? U' ' : c;
    if (!(j < n && is_pause(at(j)) && goes_before_pause(kept) && may_go(i))) keep(i, kept);
    i = j;
  }
}

}  // namespace bramblet::white_space
