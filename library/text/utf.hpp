// Conversions between UTF-8 (files, Qt, network) and UTF-32 (all text inside).
#pragma once

#include <string>
#include <string_view>

namespace bramblet {

// What stands for a character that cannot be decoded or encoded.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point itself when it can be encoded (not a surrogate, not beyond
// U+10FFFF), otherwise U+FFFD.
constexpr char32_t encodable_or_replacement(char32_t c) {
  return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacementCharacter : c;
}

// A byte-order mark at the start of a text says only how it is encoded;
// editors on some systems write one at the start of a UTF-8 file.
inline constexpr char32_t kByteOrderMark = 0xFEFF;
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view without_byte_order_mark(std::string_view bytes) {
  return bytes.starts_with(kUtf8ByteOrderMark) ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
}
constexpr std::u32string_view without_byte_order_mark(std::u32string_view text) {
  return !text.empty() && text.front() == kByteOrderMark ? text.substr(1) : text;
}

// Invalid bytes become U+FFFD, one per maximal invalid subpart (as browsers do).
std::u32string from_utf8(std::string_view bytes);
// The same into `out`, whose memory is used again (a reader of many lines).
void assign_from_utf8(std::u32string& out, std::string_view bytes);
// Surrogates and values beyond U+10FFFF become U+FFFD.
std::string to_utf8(std::u32string_view text);
// The same appended to `out` (a writer of many lines uses one buffer).
void append_utf8(std::string& out, std::u32string_view text);

// The bytes as valid UTF-8: to_utf8(from_utf8(bytes)), without making the
// UTF-32 text in between; valid bytes come back as they are, not copied.
std::string valid_utf8(std::string bytes);

}  // namespace bramblet
