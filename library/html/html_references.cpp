// Character references in text content, decoded as an HTML parser's tokenizer
// decodes them outside attribute values.
#include <algorithm>
#include <cstdint>
#include <string>

#include "html/html_entities.hpp"
#include "html/html_text.hpp"
#include "text/ascii.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

constexpr std::size_t kNotAReference = std::u32string_view::npos;
constexpr std::uint32_t kBeyondUnicode = 0x110000;

// Numbers 0x80 to 0x9F name the character that Windows-1252 puts there, as
// documents written for that code page expect; 0 where the number is kept.
constexpr char32_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int digit_value(char32_t c, bool hexadecimal) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (!hexadecimal) return -1;
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
  return -1;
}

char32_t character_for_number(std::uint32_t number) {
  if (number == 0 || number >= kBeyondUnicode || (number >= 0xD800 && number <= 0xDFFF)) {
    return kReplacementCharacter;
  }
  if (number >= 0x80 && number <= 0x9F && kWindows1252[number - 0x80] != 0) {
    return kWindows1252[number - 0x80];
  }
  // Noncharacters and the other controls are parse errors, yet the parser
  // keeps them as they are.
  return static_cast<char32_t>(number);
}

// "&#" at `at`: a decimal or hexadecimal reference, its semicolon optional.
// Returns the position after it, or kNotAReference when no digit follows.
std::size_t decode_numeric(std::u32string_view text, std::size_t at, std::u32string& out) {
  std::size_t i = at + 2;
  const bool hexadecimal = i < text.size() && (text[i] == U'x' || text[i] == U'X');
  if (hexadecimal) ++i;
  const std::uint32_t base = hexadecimal ? 16 : 10;
  const std::size_t digits = i;
  std::uint32_t number = 0;
  for (int digit; i < text.size() && (digit = digit_value(text[i], hexadecimal)) >= 0; ++i) {
    // Saturate: any number past the last code point is replaced the same way.
    number =
        std::min<std::uint32_t>(number * base + static_cast<std::uint32_t>(digit), kBeyondUnicode);
  }
  if (i == digits) return kNotAReference;
  if (i < text.size() && text[i] == U';') ++i;
  out += character_for_number(number);
  return i;
}

// "&" and a letter or digit at `at`: the longest name from the table that
// follows. Every name is ASCII letters and digits with an optional final
// semicolon, so only such a run can hold one.
std::size_t decode_named(std::u32string_view text, std::size_t at, std::u32string& out) {
  std::string candidate;
  std::size_t i = at + 1;
  while (i < text.size() && candidate.size() < kLongestReferenceName && ascii::is_alnum(text[i])) {
    candidate += static_cast<char>(text[i++]);
  }
  if (i < text.size() && text[i] == U';' && candidate.size() < kLongestReferenceName)
    candidate += ';';
  const NamedCharacterReference* entry = longest_named_character_reference(candidate);
  if (entry == nullptr) return kNotAReference;
  out += entry->first;
  if (entry->second != 0) out += entry->second;
  return at + 1 + entry->name.size();
}

}  // namespace

std::u32string decode_html_references(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t done = 0;
  for (std::size_t at = text.find(U'&'); at != std::u32string_view::npos;
       at = text.find(U'&', done)) {
    out.append(text.substr(done, at - done));
    std::size_t after = kNotAReference;
    if (at + 1 < text.size()) {
      if (text[at + 1] == U'#') {
        after = decode_numeric(text, at, out);
      } else if (ascii::is_alnum(text[at + 1])) {
        after = decode_named(text, at, out);
      }
    }
    if (after == kNotAReference) {
      out += U'&';
      after = at + 1;
    }
    done = after;
  }
  out.append(text.substr(done));
  return out;
}

}  // namespace bramblet
