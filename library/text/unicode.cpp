/*
 * Answers the character-class questions that the header's inline ASCII tests pass on, from ICU's
 * binary properties and general categories. No state is kept between calls. Case folding goes one
 * code point at a time through UTF-16, which ICU's string folding works on.
 */
#include "text/unicode.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <vector>

#include "text/utf.hpp"
namespace bramblet::unicode {

bool is_space_beyond_ascii(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool is_word_beyond_ascii(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(cp, UCHAR_ALPHABETIC)) return true;
  switch (u_charType(cp)) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_CONNECTOR_PUNCTUATION:
      return true;
    default:
      // The join controls have general category Cf, so no case above catches them.
      return c == 0x200C || c == 0x200D;
  }
}

bool is_lower_beyond_ascii(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

bool is_alpha_beyond_ascii(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_digit_beyond_ascii(char32_t c) {
  return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool is_alnum_beyond_ascii(char32_t c) {
  // Category N is wider than decimal digits: «²» (No) passes here but not in
  // is_digit_beyond_ascii.
  const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
  return (mask & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

char32_t to_lower(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }

std::u32string case_fold(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(c >= 'A' && c <= 'Z' ? c + 32 : c);
      continue;
    }
    // Full folding may expand one code point into up to three.
    UChar in[2];
    int32_t in_len = 0;
    // The macro checks nothing, so a surrogate or a value beyond U+10FFFF must become U+FFFD
    // first.
    U16_APPEND_UNSAFE(in, in_len, static_cast<UChar32>(encodable_or_replacement(c)));
    // Three code points of two units each need 6 of these 8.
    UChar folded[8];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = u_strFoldCase(folded, 8, in, in_len, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) {
      out.push_back(c);
      continue;
    }
    for (int32_t i = 0; i < n;) {
      UChar32 cp;
      U16_NEXT(folded, i, n, cp);
      out.push_back(static_cast<char32_t>(cp));
    }
  }
  return out;
}

}  // namespace bramblet::unicode
