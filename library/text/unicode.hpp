// Unicode character classes as this program defines them, and case folding.
#pragma once

#include <string>
#include <string_view>

namespace bramblet::unicode {

// Beyond ASCII, the answers come from ICU's character database.
bool is_space_beyond_ascii(char32_t c);
bool is_word_beyond_ascii(char32_t c);
bool is_lower_beyond_ascii(char32_t c);
bool is_alpha_beyond_ascii(char32_t c);
bool is_digit_beyond_ascii(char32_t c);
bool is_alnum_beyond_ascii(char32_t c);

// ASCII is answered inline: nearly every character of a reference is ASCII.

// Unicode White_Space: includes U+00A0, U+202F, tabs and line breaks.
inline bool is_space(char32_t c) {
  return c < 0x80 ? (c == ' ' || (c >= 0x09 && c <= 0x0D)) : is_space_beyond_ascii(c);
}
// Word characters: letters (Alphabetic), decimal digits, combining marks,
// connector punctuation such as "_", and the two join controls.
inline bool is_word(char32_t c) {
  return c < 0x80 ? ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= '0' && c <= '9') || c == '_'
                  : is_word_beyond_ascii(c);
}
// The Unicode Lowercase property (what \p{Lower} means).
inline bool is_lower(char32_t c) {
  return c < 0x80 ? (c >= 'a' && c <= 'z') : is_lower_beyond_ascii(c);
}
// The Unicode Alphabetic property (what \p{Alpha} means).
inline bool is_alpha(char32_t c) {
  return c < 0x80 ? ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') : is_alpha_beyond_ascii(c);
}
// Unicode decimal digits (general category Nd).
inline bool is_digit(char32_t c) {
  return c < 0x80 ? (c >= '0' && c <= '9') : is_digit_beyond_ascii(c);
}
// Letters and their combining marks: the word characters other than digits
// and "_".
inline bool is_letter_or_mark(char32_t c) { return is_word(c) && !is_digit(c) && c != '_'; }
// An accent printed as a character of its own, as text copied from a PDF
// keeps it beside its letter («Arbel´aez», «Sch¨olkopf»): ´ ¨ ¸ ˆ ˇ ˘ ˙ ˚ ˛ ˜ ˝.
inline bool is_spacing_accent(char32_t c) {
  return c == 0xB4 || c == 0xA8 || c == 0xB8 || c == 0x2C6 || c == 0x2C7 ||
         (c >= 0x2D8 && c <= 0x2DD);
}
// Letters or digits of any script (general categories L* and N*).
inline bool is_alnum(char32_t c) {
  return c < 0x80 ? ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= '0' && c <= '9')
                  : is_alnum_beyond_ascii(c);
}

// The simple lower-case mapping of one character («É» to «é»); one character
// always maps to one, so positions in a text stay where they were.
char32_t to_lower(char32_t c);

// Unicode full case folding ("ß" folds to "ss").
std::u32string case_fold(std::u32string_view text);

}  // namespace bramblet::unicode
