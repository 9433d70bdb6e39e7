// ASCII character classes, for the places where a format (HTML names, HTTP
// headers, numbers in a file) allows nothing else. Text that a user wrote is
// classed by text/unicode.hpp instead.
#pragma once

namespace bramblet::ascii {

// CharT is char or char32_t; a byte above 0x7F is never ASCII.
template <class CharT>
constexpr bool is_letter(CharT c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
template <class CharT>
constexpr bool is_digit(CharT c) {
  return c >= '0' && c <= '9';
}
template <class CharT>
constexpr bool is_alnum(CharT c) {
  return is_letter(c) || is_digit(c);
}
// The space, and tab to carriage return.
template <class CharT>
constexpr bool is_space(CharT c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
template <class CharT>
constexpr CharT to_lower(CharT c) {
  return c >= 'A' && c <= 'Z' ? static_cast<CharT>(c + ('a' - 'A')) : c;
}

}  // namespace bramblet::ascii
