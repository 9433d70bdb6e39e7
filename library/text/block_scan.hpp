// Scans of UTF-32 text that test sixteen characters at a time: four vectors
// of four (the compiler's vector extensions: SSE2 and the like, whatever the
// target offers; four characters fill the 16 bytes that every x86-64 has),
// whose results are joined before one branch. They run over every line,
// where one comparison and one branch per character were most of the cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// Whether `test` holds for any of the kBlock characters at `s`.
template <class Test>
[[gnu::always_inline]] inline bool any_in_block(const char32_t* s, Test test) {
  const Mask mask = test(load(s)) | test(load(s + kLanes)) | test(load(s + 2 * kLanes)) |
                    test(load(s + 3 * kLanes));
  std::uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// The first position at or after `from` that holds `c`, or npos.
inline std::size_t find(std::u32string_view text, char32_t c, std::size_t from = 0) {
  std::size_t i = from;
  const Units wanted = splat(c);
  for (; i + kBlock <= text.size(); i += kBlock)
    if (any_in_block(text.data() + i, [&](Units u) { return u == wanted; })) break;
  for (; i < text.size(); ++i)
    if (text[i] == c) return i;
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
