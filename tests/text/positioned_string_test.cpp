/*
 * Checks pieces of text that remember where they stand in their line, then the text helpers and
 * UTF-8 conversions. A piece is made with a start position, and the cuts taken from it must carry
 * spans counted along the line, not from the piece's own beginning. The space rule is checked
 * twice, by small examples and against two regular expressions that state it, since
 * normalize_space() must agree with them on any text.
 */
#include "text/positioned_string.hpp"

#include <gtest/gtest.h>

#include <random>

#include "common/regex_helpers.hpp"
#include "text/text_utils.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Only the start is given; the end follows from the length, so "abc" at 5 covers 5 to 8.
PositionedString at(std::u32string text, std::size_t start) {
  return PositionedString::make(std::move(text), start);
}

TEST(PositionedString, MakeChecksTheSpan) {
  EXPECT_EQ(PositionedString::make(U"abc").get_slice(), (Span{0, 3}));
  EXPECT_EQ(at(U"abc", 5).get_slice(), (Span{5, 8}));
  // Three characters cannot fill the four positions from 5 to 9.
  EXPECT_THROW(PositionedString::make(U"abc", 5, 9), ConsistencyError);
}

TEST(PositionedString, RangeIndexingKeepsLinePositions) {
  // Eleven characters at 10 cover 10 to 21. Index 6 becomes 16, and -5 counts back from the end to
  // the same 6; bounds past the end, 100 or 20, are cut to 11 and so give 21.
  auto piece = at(U"hello world", 10);
  struct Case {
    Range range;
    std::u32string text;
    Span span;
  } cases[] = {
      {{6, std::nullopt}, U"world", {16, 21}},
      {{-5, std::nullopt}, U"world", {16, 21}},
      {{std::nullopt, 100}, U"hello world", {10, 21}},
      {{3, 3}, U"", {13, 13}},
      {{20, std::nullopt}, U"", {21, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range.to_string());
    auto cut = piece.slice(c.range);
    EXPECT_EQ(cut.content(), c.text) << c.range.to_string();
    EXPECT_EQ(cut.get_slice(), c.span) << c.range.to_string();
  }
  EXPECT_THROW(piece.slice(Range(0, 4, 2)), StrideError);
  try {
    // Without an exception this block would pass unnoticed; the check before it makes sure that
    // one is thrown.
    piece.slice(Range(0, 4, 2));
  } catch (const StrideError& e) {
    EXPECT_STREQ(e.what(), "stride is not 1");
  }
  // Equal bounds give an empty piece, but a start after the end is an error.
  EXPECT_THROW(piece.slice(Range(5, 2)), ConsistencyError);
}

TEST(PositionedString, StripPartitionSplit) {
  // Two leading spaces move the start from 10 to 12.
  auto s = at(U"  ab \t", 10).strip();
  EXPECT_EQ(s.content(), U"ab");
  EXPECT_EQ(s.get_slice(), (Span{12, 14}));
  // Text of nothing but spaces shrinks to an empty piece at its start, not at its end.
  EXPECT_EQ(at(U"   ", 10).strip().get_slice(), (Span{10, 10}));
  EXPECT_EQ(at(U"\u00A0x\u202F", 0).strip().content(), U"x");

  auto p = at(U"Smith J and Jones K", 0).partition(U" and ");
  EXPECT_EQ(p[0].get_slice(), (Span{0, 7}));
  EXPECT_EQ(p[1].get_slice(), (Span{7, 12}));
  EXPECT_EQ(p[2].get_slice(), (Span{12, 19}));
  // Without the separator the whole text comes first, and two empty pieces stand at its end, so
  // there are still three to read.
  auto none = at(U"Smith J and Jones K", 0).partition(U" & ");
  EXPECT_EQ(none[0].get_slice(), (Span{0, 19}));
  EXPECT_EQ(none[1].get_slice(), (Span{19, 19}));
  EXPECT_EQ(none[2].get_slice(), (Span{19, 19}));
  auto first = at(U"a and b and c", 0).partition(U" and ");
  EXPECT_EQ(first[2].content(), U"b and c");

  // The commas stand at 1, 2 and 4. Neighbouring and final separators yield empty pieces with a
  // position of their own: 2 between the first two commas, 5 after the last.
  auto parts = at(U"a,,b,", 0).split(U",");
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].get_slice(), (Span{0, 1}));
  EXPECT_EQ(parts[1].get_slice(), (Span{2, 2}));
  EXPECT_EQ(parts[2].get_slice(), (Span{3, 4}));
  EXPECT_EQ(parts[3].get_slice(), (Span{5, 5}));
  // Empty text splits into one empty piece, not into none.
  auto empty = at(U"", 7).split(U",");
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].get_slice(), (Span{7, 7}));
}

TEST(PositionedString, MatchesBecomeLinePieces) {
  auto piece = at(U"vol 12 x", 40);
  // The match counts from the piece: "12" stands at 4 to 6 there, so at 44 to 46 in the line.
  auto m = piece.search(Regex(U"\\d+"));
  auto parts = piece.match_partition(m);
  ASSERT_TRUE(parts);
  EXPECT_EQ((*parts)[0].get_slice(), (Span{40, 44}));
  EXPECT_EQ((*parts)[1].content(), U"12");
  EXPECT_EQ((*parts)[2].get_slice(), (Span{46, 48}));
  EXPECT_EQ(piece.match_position(*m), (Span{44, 46}));
  // match() must succeed at the first character, where search() may look further on.
  EXPECT_FALSE(at(U"a1", 0).match(Regex(U"\\d+")));
  EXPECT_EQ(at(U"a1", 0).group(at(U"a1", 0).search(Regex(U"\\d+")))->content(), U"1");
  EXPECT_FALSE(piece.group(std::nullopt));
}

// Positions as matches and text sizes give them (std::size_t) cut like the
// signed bounds they stand for; beyond the end means the end.
TEST(PositionedString, UnsignedBoundsCutLikeSignedOnes) {
  const auto piece = PositionedString::make(U"hello world", 10);
  struct Case {
    const char* name;
    PositionedString got, expected;
  } cases[] = {
      {"from", piece.from(std::size_t{6}), piece.from(6)},
      {"upto", piece.upto(std::size_t{5}), piece.upto(5)},
      {"slice", piece.slice(std::size_t{3}, std::size_t{3}), piece.slice(3, 3)},
      {"from beyond the end", piece.from(std::size_t{20}), piece.from(20)},
      {"upto beyond the end", piece.upto(std::size_t{100}), piece.upto(100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.expected);
  }
  EXPECT_EQ(piece.from(std::size_t{20}).get_slice(), (Span{21, 21}));
  // Subtracting these unsigned bounds would wrap around, so the reversed order has to be caught as
  // it is for signed ones.
  EXPECT_THROW(piece.slice(std::size_t{4}, std::size_t{2}), ConsistencyError);
}

TEST(TextUtils, NormalizeSpace) {
  // Two rules give these results: a run of two or more white-space characters becomes one space,
  // then a space, U+00A0 or U+202F before . , ; or : is dropped. A single tab or line feed stays.
  // So "a \t. b" first becomes "a . b" and then "a. b".
  struct Case {
    std::u32string in, out;
  } cases[] = {
      {U"a  b", U"a b"},      {U"a\nb", U"a\nb"},   {U"a\n\nb", U"a b"},
      {U"a \t. b", U"a. b"},  {U"x\u00A0:", U"x:"}, {U"x\t:", U"x\t:"},
      {U"a , , b", U"a,, b"}, {U"  a  ", U" a "},   {U"x\u202F;y", U"x;y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.in));
    EXPECT_EQ(normalize_space(c.in), c.out) << to_utf8(c.in);
  }
}

TEST(TextUtils, NormalizeSpaceAgreesWithItsPatterns) {
  const Regex runs(U"\\s{2,}");
  const Regex before_punctuation(U"[\\u00A0\\u202F ](?=[.,;:])");
  // The fixed seed produces the same texts in each run, so a failure can be repeated.
  std::mt19937 rng(5);
  // Letters beyond ASCII and a control character, kept like letters.
  const std::u32string alphabet = U" \t\n\u00A0\u202F.,;:ab\u00E9\u0001";
  for (int i = 0; i < 20000; ++i) {
    std::u32string text;
    for (auto k = rng() % 12; k > 0; --k) text += alphabet[rng() % alphabet.size()];
    auto expected =
        testing::substitute(before_punctuation, testing::substitute(runs, text, U" "), U"");
    ASSERT_EQ(normalize_space(text), expected) << to_utf8(text);
    // In place, over the text itself, then trimmed.
    std::u32string in_place = text;
    normalize_space_and_trim_in_place(in_place);
    ASSERT_EQ(in_place, trim(expected)) << to_utf8(text);
  }
}

TEST(TextUtils, NormalizeSpaceAtEveryPlaceOfALongText) {
  // Long normalised texts are judged in blocks: one character that the rule
  // changes, or that only looks like one it keeps, must be seen wherever it
  // stands against a block's edge. U+2028 and U+0120 end in the bytes of «(»
  // and a space, U+012E in those of «.».
  const Regex runs(U"\\s{2,}");
  const Regex before_punctuation(U"[\\u00A0\\u202F ](?=[.,;:])");
  // Already normalised, so any change comes from what is inserted.
  const std::u32string base = U"Smith, J. and Jones, K. (2001) A title of it. J Zool 12: 1-5.";
  const std::u32string disturbances[] = {U"  ",     U" .",   U" ,",      U" ;",     U" :",
                                         U"\t",     U"\n",   U"\u00A0.", U"\u2028", U"\u0120",
                                         U"\u012E", U"\x7F", U"\u00E9 ", U" \u00E9"};
  for (const auto& disturbance : disturbances)
    for (std::size_t at = 0; at <= base.size(); ++at) {
      std::u32string text = base;
      text.insert(at, disturbance);
      const auto expected =
          testing::substitute(before_punctuation, testing::substitute(runs, text, U" "), U"");
      ASSERT_EQ(normalize_space(text), expected) << to_utf8(text);
    }
}

TEST(TextUtils, ReplaceSlice) {
  // The three calls replace, insert at an empty range, and delete up to an end that is cut to the
  // text's length.
  EXPECT_EQ(replace_slice(U"abcdef", Range(2, 4), U"XY"), U"abXYef");
  EXPECT_EQ(replace_slice(U"abcdef", Range(3, 3), U"-"), U"abc-def");
  EXPECT_EQ(replace_slice(U"abcdef", Range(4, 99), U""), U"abcd");
  try {
    replace_slice(U"abcdef", Range(0, 4, 2), U"");
    // Reached only when nothing was thrown; it returns from the test, so the handler cannot hide
    // it.
    FAIL();
  } catch (const SliceError& e) {
    EXPECT_STREQ(e.what(), "slice(0, 4, 2) does not define a string part");
  }
}

TEST(Utf, InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(from_utf8("a\xC3\xA9"), U"a\u00e9");
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one.
  EXPECT_EQ(from_utf8("a\xFF"
                      "b"),
            U"a\uFFFDb");
  EXPECT_EQ(from_utf8("\xE2\x82"), U"\uFFFD");  // truncated sequence
  EXPECT_EQ(to_utf8(U"\U0001F600"), "\xF0\x9F\x98\x80");
  // A lone surrogate has no UTF-8 form, so the bytes of U+FFFD are written in its place.
  EXPECT_EQ(to_utf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace bramblet
