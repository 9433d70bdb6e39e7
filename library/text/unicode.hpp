// Unicode character classes as this program defines them, and case folding.
#pragma once

#include <string>
#include <string_view>

namespace bramblet::unicode {

// Unicode White_Space: includes U+00A0, U+202F, tabs and line breaks.
bool is_space(char32_t c);
// Word characters: letters (Alphabetic), decimal digits, combining marks,
// connector punctuation such as "_", and the two join controls.
bool is_word(char32_t c);
// The Unicode Lowercase property (what \p{Lower} means).
bool is_lower(char32_t c);
// The Unicode Alphabetic property (what \p{Alpha} means).
bool is_alpha(char32_t c);
// Unicode decimal digits (general category Nd).
bool is_digit(char32_t c);
// Letters or digits of any script (general categories L* and N*).
bool is_alnum(char32_t c);

// Unicode full case folding ("ß" folds to "ss").
std::u32string case_fold(std::u32string_view text);

}  // namespace bramblet::unicode
