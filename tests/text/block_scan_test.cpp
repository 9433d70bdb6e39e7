// The scans test characters in blocks: what they look for must be found
// wherever it stands against a block's edge, and nothing else.
#include "text/block_scan.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace bramblet {
namespace {

constexpr auto npos = std::u32string_view::npos;

TEST(BlockScan, FindsTextAtEveryPlaceAfterFalseStarts) {
  // Lengths below, at and past one and two blocks; "do" and "d" before the
  // needle start it without holding it.
  for (std::size_t length : {3u, 15u, 16u, 17u, 31u, 33u, 40u})
    for (std::size_t at = 0; at + 3 <= length; ++at) {
      std::u32string text(length, U'o');
      for (std::size_t k = 0; k < at; k += 5) text[k] = U'd';
      text.replace(at, 3, U"doi");
      SCOPED_TRACE(testing::Message() << "doi at " << at << " of " << length);
      EXPECT_EQ(block_scan::find(text, U"doi"), at);
      EXPECT_EQ(block_scan::find(text, U'i'), at + 2);
      EXPECT_EQ(block_scan::find(text, U"doi", at + 1), npos);
    }
}

TEST(BlockScan, FindsTheLastOfTwoCharactersAtEveryPlace) {
  for (std::size_t length : {1u, 15u, 16u, 17u, 31u, 33u, 40u})
    for (std::size_t at = 0; at < length; ++at) {
      // U+0131 and U+10032 pack like «1» and «2» would if the packing cut bits.
      std::u32string text(length, U'\u0131');
      for (std::size_t k = at + 1; k < length; k += 3) text[k] = U'\U00010032';
      text[at] = at % 2 ? U'1' : U'2';
      SCOPED_TRACE(testing::Message() << "at " << at << " of " << length);
      EXPECT_EQ(block_scan::rfind_either(text, U'1', U'2', length), at);
      EXPECT_EQ(block_scan::rfind_either(text, U'1', U'2', at), npos);
      EXPECT_EQ(block_scan::rfind_either(text, U'1', U'2', at + 1), at);
    }
}

TEST(BlockScan, FindsNothingInTextWithoutIt) {
  std::u32string text(40, U'd');
  text.back() = U'o';  // «do» cut by the end
  EXPECT_EQ(block_scan::find(text, U"doi"), npos);
  EXPECT_EQ(block_scan::find(U"", U"doi"), npos);
  EXPECT_EQ(block_scan::find(text, U'x'), npos);
  EXPECT_EQ(block_scan::find(text, U'd', 40), npos);
}

TEST(BlockScan, FindsOnlyTheCharacterItselfNotOneThatPacksLikeIt) {
  // U+0164 and U+10064 end in the bits of «d»; a value with the top bit set
  // packs to 0.
  std::u32string text(40, U'\u0164');
  text[3] = U'\U00010064';
  text[37] = U'd';
  EXPECT_EQ(block_scan::find(text, U'd'), 37u);
  text[20] = U'\u00E9';
  text[21] = char32_t{0x80000000};
  EXPECT_EQ(block_scan::find(text, U'\u00E9'), 20u);
  EXPECT_EQ(block_scan::find(text, U'\0'), npos);
}

TEST(BlockScan, SkipsPrintableAsciiUpToAnythingElseAtEveryPlace) {
  const std::u32string others[] = {U" ",
                                   U"\t",
                                   U"\x7F",
                                   U"\u00A0",
                                   U"\u0141",
                                   U"\u2028",
                                   std::u32string(1, char32_t{0x80000000})};
  for (const auto& other : others)
    for (std::size_t at = 0; at < 40; ++at) {
      std::u32string text(40, U'~');
      text[0] = U'!';
      text[at] = other[0];
      SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<std::uint32_t>(other[0])
                                      << std::dec << " at " << at);
      EXPECT_EQ(block_scan::skip_printable_ascii(text, 0), at);
      EXPECT_EQ(block_scan::skip_printable_ascii(text, at + 1), 40u);
    }
}

TEST(BlockScan, ValidCharactersWhoseBitsTogetherLookLikeASurrogate) {
  // 0xD000 | 0x0800 is 0xD800, and 0xE000 | 0x10000 lies beyond the
  // surrogates: the characters themselves are what counts.
  for (std::size_t length : {2u, 8u, 9u, 17u}) {
    std::u32string text(length, U'\uD000');
    text.back() = U'\u0800';
    EXPECT_TRUE(block_scan::all_scalar_values(text)) << length;
    text.back() = U'\U00010000';
    text.front() = U'\uE000';
    EXPECT_TRUE(block_scan::all_scalar_values(text)) << length;
  }
}

}  // namespace
}  // namespace bramblet
