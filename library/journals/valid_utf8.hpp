// Decoding UTF-8 that this program wrote itself and therefore knows to be
// valid: the journal names and the matcher's labels. No checks, so it is quick
// enough for every query.
#pragma once

#include <string>
#include <string_view>

namespace bramblet::valid_utf8 {

// One character at p; p moves past it.
[[gnu::always_inline]] inline char32_t next_char(const char*& p) {
  const auto lead = static_cast<unsigned char>(*p++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) c = c << 6 | (static_cast<unsigned char>(*p++) & 0x3F);
  return c;
}

inline std::u32string decode(std::string_view bytes) {
  std::u32string text(bytes.size(), U'\0');
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  std::size_t n = 0;
  while (p != end) text[n++] = next_char(p);
  text.resize(n);
  return text;
}

}  // namespace bramblet::valid_utf8
