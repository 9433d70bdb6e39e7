// White-space normalisation and span replacement.
#pragma once

#include <string>
#include <string_view>

#include "text/positioned_string.hpp"

namespace bramblet {

// Every run of two or more white-space characters becomes one space; then a
// space, no-break space or narrow no-break space right before ".", ",", ";"
// or ":" is removed. A single tab or line break stays; nothing is trimmed.
std::u32string normalize_space(std::u32string_view text);
// The same, writing the result to `out` (room for text.size() code points; it
// may be the text itself); returns its length.
std::size_t normalize_space_into(std::u32string_view text, char32_t* out);
// normalize_space, then white space removed at both ends, in place.
void normalize_space_and_trim_in_place(std::u32string& text);

// The text with the normalized range replaced; a step other than 1 fails.
std::u32string replace_slice(std::u32string_view text, const Range& range,
                             std::u32string_view replacement);

// White space (Unicode White_Space) removed at both ends.
std::u32string_view trim(std::u32string_view text);
std::u32string_view trim_end(std::u32string_view text);

// Whether the text holds a lower-case letter, a letter of any case, a letter
// or digit, or a word character (a letter, digit or "_").
bool has_lower(std::u32string_view text);
bool has_letter(std::u32string_view text);
bool has_alnum(std::u32string_view text);
bool has_word_char(std::u32string_view text);

}  // namespace bramblet
