#include "text/utf.hpp"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bramblet {

// Both conversions run over every line read and written, so they write
// through a pointer into a buffer sized once, and copy runs of ASCII without
// decoding.

namespace {

#if defined(__SSE2__)

// Text is taken sixteen characters at a time while they are all ASCII, in
// SSE2 registers (which every x86-64 has): bytes widened by unpacking with
// zeros, characters narrowed by packing.
constexpr std::size_t kAsciiRun = 16;

// Copies an all-ASCII block of bytes at `s` to `p` and says so; false, and
// nothing written, if the block holds another byte.
bool copy_ascii_run(const uint8_t* s, char32_t* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  if (_mm_movemask_epi8(bytes) != 0) return false;
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
  auto* out = reinterpret_cast<__m128i*>(p);
  _mm_storeu_si128(out, _mm_unpacklo_epi16(low, zero));
  _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low, zero));
  _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high, zero));
  _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high, zero));
  return true;
}

bool copy_ascii_run(const char32_t* s, char* p) {
  const auto* in = reinterpret_cast<const __m128i*>(s);
  const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1), c = _mm_loadu_si128(in + 2),
                d = _mm_loadu_si128(in + 3);
  // Every character below 0x80, so that the packing below changes none.
  const __m128i high_bits = _mm_srli_epi32(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), 7);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(high_bits, _mm_setzero_si128())) != 0xFFFF) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                   _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
  return true;
}

#else

// Text is taken eight characters at a time while they are all ASCII; bytes
// are widened as one vector (the compiler's vector extensions: SSE2 and the
// like, whatever the target offers).
constexpr std::size_t kAsciiRun = 8;
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Units8 = uint32_t __attribute__((vector_size(32)));

// Copies an all-ASCII block of bytes at `s` to `p` and says so; false, and
// nothing written, if the block holds another byte.
bool copy_ascii_run(const uint8_t* s, char32_t* p) {
  uint64_t word;
  std::memcpy(&word, s, sizeof word);
  if ((word & 0x8080808080808080u) != 0) return false;
  Bytes8 bytes;
  std::memcpy(&bytes, &word, sizeof bytes);
  const Units8 units = __builtin_convertvector(bytes, Units8);
  std::memcpy(p, &units, sizeof units);
  return true;
}

// Narrowed one by one from a local copy, which tells the compiler the writes
// change nothing read.
bool copy_ascii_run(const char32_t* s, char* p) {
  char32_t block[kAsciiRun];
  std::memcpy(block, s, sizeof block);
  char32_t any = 0;
  for (char32_t c : block) any |= c;
  if (any >= 0x80) return false;
  for (std::size_t k = 0; k < kAsciiRun; ++k) p[k] = static_cast<char>(block[k]);
  return true;
}

#endif

}  // namespace

void assign_from_utf8(std::u32string& out, std::string_view bytes) {
  out.resize(bytes.size());  // never more code points than bytes
  char32_t* p = out.data();
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t length = static_cast<int32_t>(bytes.size());
  int32_t i = 0;
  std::size_t n = 0;
  while (i < length) {
    if (length - i >= static_cast<int32_t>(kAsciiRun) && copy_ascii_run(s + i, p + n)) {
      i += static_cast<int32_t>(kAsciiRun);
      n += kAsciiRun;
      continue;
    }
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
  // Room for the longest encoding, cut to what was written at the end.
  const std::size_t at = out.size();
  out.resize(at + 4 * text.size());
  auto* p = reinterpret_cast<uint8_t*>(out.data() + at);
  const char32_t* s = text.data();
  const std::size_t length = text.size();
  std::size_t i = 0;
  int32_t n = 0;
  while (i < length) {
    if (length - i >= kAsciiRun && copy_ascii_run(s + i, reinterpret_cast<char*>(p + n))) {
      i += kAsciiRun;
      n += static_cast<int32_t>(kAsciiRun);
      continue;
    }
    const char32_t c = s[i++];
    if (c < 0x80) {
      p[n++] = static_cast<uint8_t>(c);
      continue;
    }
    U8_APPEND_UNSAFE(p, n, static_cast<UChar32>(encodable_or_replacement(c)));
  }
  out.resize(at + static_cast<std::size_t>(n));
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
