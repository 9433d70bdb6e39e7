#include "text/utf.hpp"

#include <unicode/utf8.h>

namespace bramblet {

// Both conversions run over every line read and written, so they write
// through a pointer into a buffer sized once, and copy runs of ASCII without
// decoding.

void assign_from_utf8(std::u32string& out, std::string_view bytes) {
  out.resize(bytes.size());  // never more code points than bytes
  char32_t* p = out.data();
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t length = static_cast<int32_t>(bytes.size());
  int32_t i = 0;
  std::size_t n = 0;
  while (i < length) {
    if (s[i] < 0x80) {
      p[n++] = s[i++];
      continue;
    }
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    p[n++] = static_cast<char32_t>(c);
  }
  out.resize(n);
}

std::u32string from_utf8(std::string_view bytes) {
  std::u32string out;
  assign_from_utf8(out, bytes);
  return out;
}

void append_utf8(std::string& out, std::u32string_view text) {
  // ASCII, the common case, is copied in one pass; the rest of a text with
  // other characters is measured, then encoded.
  const std::size_t at = out.size();
  out.resize(at + text.size());
  char* ascii = out.data() + at;
  std::size_t i = 0;
  for (; i < text.size() && text[i] < 0x80; ++i) ascii[i] = static_cast<char>(text[i]);
  if (i == text.size()) return;
  const std::u32string_view rest = text.substr(i);
  std::size_t size = 0;
  for (char32_t c : rest)
    size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : c <= 0x10FFFF ? 4 : 3;
  out.resize(at + i + size);
  auto* p = reinterpret_cast<uint8_t*>(out.data() + at + i);
  int32_t n = 0;
  for (char32_t c : rest) {
    if (c < 0x80) {
      p[n++] = static_cast<uint8_t>(c);
      continue;
    }
    U8_APPEND_UNSAFE(p, n, static_cast<UChar32>(encodable_or_replacement(c)));
  }
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  append_utf8(out, text);
  return out;
}

std::string valid_utf8(std::string bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t length = static_cast<int32_t>(bytes.size());
  int32_t i = 0;
  while (i < length) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const int32_t at = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      // From the first invalid sequence on, decoded and encoded again.
      std::string out = bytes.substr(0, static_cast<std::size_t>(at));
      out += to_utf8(from_utf8(std::string_view(bytes).substr(static_cast<std::size_t>(at))));
      return out;
    }
  }
  return bytes;
}

}  // namespace bramblet
