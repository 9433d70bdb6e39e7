// Scans of UTF-32 text that test sixteen characters at a time. They run over
// every line, where one comparison and one branch per character were most of
// the cost. With SSE2 (every x86-64 has it) the sixteen are packed into the
// bytes of one register, where each character of ASCII keeps its value and
// every other becomes a byte beyond ASCII; elsewhere, or for what the bytes
// cannot tell, the compiler's vector extensions test four at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bramblet::block_scan {

using Units = std::uint32_t __attribute__((vector_size(16)));
// A comparison's result: all bits set in a lane where it holds.
using Mask = std::int32_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = 4;
constexpr std::size_t kBlock = 4 * kLanes;

inline Units load(const char32_t* s) {
  Units units;
  std::memcpy(&units, s, sizeof units);
  return units;
}

inline Units splat(char32_t c) {
  const auto u = static_cast<std::uint32_t>(c);
  return Units{u, u, u, u};
}

// Printable ASCII: "!" to "~", no white space.
inline bool is_printable_ascii(char32_t c) {
  return static_cast<std::uint32_t>(c - U'!') < 0x7Fu - U'!';
}

#if defined(__SSE2__)
// The kBlock characters at `s` as bytes: ASCII as it is, anything beyond as a
// byte beyond ASCII (the packing saturates; a value with the top bit set
// becomes 0).
inline __m128i ascii_bytes(const char32_t* s) {
  const auto* p = reinterpret_cast<const __m128i*>(s);
  return _mm_packus_epi16(_mm_packs_epi32(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                          _mm_packs_epi32(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
}

// The number of the first lane whose mask byte is set, or kBlock.
inline std::size_t first_set(__m128i mask) {
  const auto bits = static_cast<unsigned>(_mm_movemask_epi8(mask));
  return bits == 0 ? kBlock : static_cast<std::size_t>(__builtin_ctz(bits));
}
#endif

// The first position at or after `from` that holds `c`, or npos.
inline std::size_t find(std::u32string_view text, char32_t c, std::size_t from = 0) {
  std::size_t i = from;
#if defined(__SSE2__)
  // Only the bytes of ASCII characters other than 0 stand for nothing else.
  if (c > 0 && c < 0x80) {
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(c));
    for (; i + kBlock <= text.size(); i += kBlock)
      if (const auto k = first_set(_mm_cmpeq_epi8(ascii_bytes(text.data() + i), wanted));
          k < kBlock)
        return i + k;
  }
#endif
  for (; i < text.size(); ++i)
    if (text[i] == c) return i;
  return std::u32string_view::npos;
}

// The last position before `end` that holds `a` or `b`, two ASCII characters
// other than 0, or npos.
inline std::size_t rfind_either(std::u32string_view text, char32_t a, char32_t b, std::size_t end) {
  std::size_t i = end;
#if defined(__SSE2__)
  const __m128i wanted_a = _mm_set1_epi8(static_cast<char>(a));
  const __m128i wanted_b = _mm_set1_epi8(static_cast<char>(b));
  for (; i >= kBlock; i -= kBlock) {
    const __m128i bytes = ascii_bytes(text.data() + i - kBlock);
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, wanted_a), _mm_cmpeq_epi8(bytes, wanted_b))));
    if (bits != 0) return i - kBlock + static_cast<std::size_t>(31 - __builtin_clz(bits));
  }
#endif
  while (i > 0)
    if (--i, text[i] == a || text[i] == b) return i;
  return std::u32string_view::npos;
}

// The first position at or after `from` that holds `needle`, or npos.
inline std::size_t find(std::u32string_view text, std::u32string_view needle,
                        std::size_t from = 0) {
  if (needle.empty()) return from <= text.size() ? from : std::u32string_view::npos;
  for (std::size_t i = find(text, needle[0], from); i != std::u32string_view::npos;
       i = find(text, needle[0], i + 1))
    if (text.substr(i, needle.size()) == needle) return i;
  return std::u32string_view::npos;
}

// The first position at or after `from` whose character is not printable
// ASCII (white space, a control, any character beyond ASCII), or the size.
inline std::size_t skip_printable_ascii(std::u32string_view text, std::size_t from) {
  std::size_t i = from;
#if defined(__SSE2__)
  // Printable bytes, moved down by 0x21 - 0x80, are the signed bytes below
  // 0x7F - 0x21 - 0x80.
  const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 0x21));
  const __m128i bound = _mm_set1_epi8(static_cast<char>(0x7F - 0x21 - 0x80));
  for (; i + kBlock <= text.size(); i += kBlock) {
    const __m128i moved = _mm_add_epi8(ascii_bytes(text.data() + i), shift);
    const __m128i printable = _mm_cmplt_epi8(moved, bound);
    if (const auto k = first_set(_mm_cmpeq_epi8(printable, _mm_setzero_si128())); k < kBlock)
      return i + k;
  }
#endif
  for (; i < text.size(); ++i)
    if (!is_printable_ascii(text[i])) return i;
  return text.size();
}

// Whether every character is a Unicode scalar value: no surrogate, nothing
// above U+10FFFF.
inline bool all_scalar_values(std::u32string_view text) {
  // Nearly every text lies below the surrogates, which the bits of all its
  // characters together show; only a text that reaches them is looked at
  // character by character.
  Units bits{};
  std::size_t i = 0;
  for (; i + 2 * kLanes <= text.size(); i += 2 * kLanes)
    bits |= load(text.data() + i) | load(text.data() + i + kLanes);
  std::uint32_t all = 0;
  for (std::size_t k = 0; k < kLanes; ++k) all |= bits[k];
  for (; i < text.size(); ++i) all |= text[i];
  if (all < 0xD800) return true;
  for (char32_t c : text)
    if (static_cast<std::uint32_t>(c - 0xD800) < 0x800 || c > 0x10FFFF) return false;
  return true;
}

}  // namespace bramblet::block_scan
