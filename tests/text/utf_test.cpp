// The conversions take runs of ASCII in blocks: a character of another kind,
// or an invalid byte, must come out right wherever it stands against a
// block's edge.
#include "text/utf.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace bramblet {
namespace {

TEST(Utf, OtherCharactersAtEveryPlaceOfAnAsciiText) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"three bytes", "\xE2\x80\x93", U"\u2013"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"invalid byte", "\xFF", U"\uFFFD"},
      {"cut sequence", "\xE2\x80", U"\uFFFD"},
  };
  const std::string ascii = "Journal of Things, 12(3), 45-67.";
  for (const Case& c : cases) {
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
      const std::string bytes = ascii.substr(0, at) + c.bytes + ascii.substr(at);
      const std::u32string expected =
          from_utf8(ascii.substr(0, at)) + c.text + from_utf8(ascii.substr(at));
      EXPECT_EQ(from_utf8(bytes), expected);
      if (c.text != U"\uFFFD") {
        EXPECT_EQ(to_utf8(expected), bytes);
      }
      // Appended after what a buffer holds already.
      std::string after = "> ";
      append_utf8(after, expected);
      EXPECT_EQ(after, "> " + to_utf8(expected));
    }
  }
}

TEST(Utf, UnencodableValuesAtEveryPlaceOfAnAsciiText) {
  // Values that are no characters, the largest with the top bit set: each
  // becomes U+FFFD wherever it stands against a block's edge.
  const std::u32string ascii = U"Journal of Things, 12(3), 45-67.";
  for (char32_t value : {char32_t{0xD800}, char32_t{0x110000}, char32_t{0x80000000}})
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
      SCOPED_TRACE(testing::Message()
                   << std::hex << static_cast<std::uint32_t>(value) << std::dec << " at " << at);
      std::u32string text = ascii;
      text.insert(at, 1, value);
      const std::string expected =
          to_utf8(ascii.substr(0, at)) + "\xEF\xBF\xBD" + to_utf8(ascii.substr(at));
      EXPECT_EQ(to_utf8(text), expected);
    }
}

}  // namespace
}  // namespace bramblet
