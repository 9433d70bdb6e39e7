/*
 * Checks the functions that turn option values into text: years, page ranges, separators and style
 * tags, plus the two questions asked of CrossrefMatch. Most tests compare exact UTF-32 strings,
 * since dashes that look alike are different characters. The last test requires numbers outside a
 * set to throw.
 */
#include "options/text_operations.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/utf.hpp"

namespace bramblet {
namespace {

struct YearCase {
  YearFormat format;
  std::u32string_view year;
  std::u32string_view expected;
};

TEST(TextOperations, FormatYearKeepsTheYearTextAsItIs) {
  // All six formats with a suffixed year, then two edge cases: an empty year still gets its
  // punctuation, and a non-ASCII letter passes through unchanged.
  const YearCase cases[] = {
      {YearFormat::ParenColon, U"2005a", U"(2005a):"},
      {YearFormat::ParenPeriod, U"2005a", U"(2005a)."},
      {YearFormat::Paren, U"2005a", U"(2005a)"},
      {YearFormat::Period, U"2005a", U"2005a."},
      {YearFormat::Colon, U"2005a", U"2005a:"},
      {YearFormat::Comma, U"2005a", U"2005a,"},
      {YearFormat::ParenColon, U"", U"():"},
      {YearFormat::Comma, U"1998\u00e9", U"1998\u00e9,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + " " + to_utf8(c.year));
    EXPECT_EQ(format_year(c.format, c.year), c.expected);
  }
}

TEST(TextOperations, OnlyTheFirstThreeYearFormatsUseParentheses) {
  // Indexed by the number of the member, from ParenColon at 0 to Comma at 5. The loop runs to
  // member_count, so a new format needs an entry here.
  const bool expected[] = {true, true, true, false, false, false};
  for (int i = 0; i < member_count<YearFormat>; ++i) {
    EXPECT_EQ(has_paren(static_cast<YearFormat>(i)), expected[i]) << i;
  }
  // Paren closes with its bracket alone: "(2005a)" has nothing after it.
  EXPECT_TRUE(terminator(YearFormat::Paren).empty());
}

TEST(TextOperations, FormatRangeInsertsOnlyTheDash) {
  EXPECT_EQ(format_range(PageSeparator::EmDash, U"A12", U"A15"), U"A12\u2014A15");
  EXPECT_EQ(format_range(PageSeparator::Minus, U"A12", U"A15"), U"A12-A15");
  // The minus member inserts the hyphen-minus, never U+2212.
  EXPECT_EQ(dash(PageSeparator::Minus), U'-');
  // Listed in member order: hyphen-minus, hyphen, figure dash, en dash, em dash.
  const char32_t dashes[] = {U'-', U'\u2010', U'\u2012', U'\u2013', U'\u2014'};
  for (int i = 0; i < member_count<PageSeparator>; ++i) {
    // The spaces at the outer ends must survive: " 1" and "2 " joined by the first member give "
    // 1-2 ", neither trimmed nor padded around the dash.
    EXPECT_EQ(format_range(static_cast<PageSeparator>(i), U" 1", U"2 "),
              std::u32string(U" 1") + dashes[i] + U"2 ");
  }
}

TEST(TextOperations, InsertedSeparatorsUseTheRightDashes) {
  EXPECT_EQ(format(JournalSeparator::PeriodMinus), U".-");
  EXPECT_EQ(format(JournalSeparator::PeriodNDash), U".\u2013");
  EXPECT_EQ(format(JournalSeparator::CommaMinus), U",-");
  EXPECT_EQ(format(JournalSeparator::CommaNDash), U",\u2013");
  EXPECT_EQ(format(VolumeSeparator::Space), U" ");
  // Volume formatting lists colon first and comma before period.
  EXPECT_EQ(format(VolumeFormatting::Colon), U":");
  EXPECT_EQ(format(VolumeFormatting::Comma), U",");
  EXPECT_EQ(format(VolumeFormatting::Period), U".");
  // The same names in the other set, where Period is 1 instead of 2; looking them up by the other
  // set's numbers would give the wrong text.
  EXPECT_EQ(format(VolumeSeparator::Comma), U",");
  EXPECT_EQ(format(VolumeSeparator::Period), U".");
}

struct StyleCase {
  Style s;
  std::u32string_view text;
  std::u32string_view expected;
};

TEST(TextOperations, StyleWrapsTheTextInTheMembersTags) {
  // Preserve and Normal both return the bare text, as this function sees no existing tags; the
  // formatter tests tell them apart, where Normal drops a surname's own element. Empty text still
  // gets its pair of tags.
  const StyleCase cases[] = {
      {Style::Bold, U"", U"<b></b>"},
      {Style::Preserve, U"Smith", U"Smith"},
      {Style::Normal, U"Smith", U"Smith"},
      {Style::Italics, U"J Zool", U"<i>J Zool</i>"},
      {Style::SmallCaps, U"Smith", U"<span style=\"font-variant: small-caps\">Smith</span>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.s)) + " " + to_utf8(c.text));
    EXPECT_EQ(style(c.s, c.text), c.expected) << static_cast<int>(c.s);
  }
}

TEST(TextOperations, CrossrefMatchTruthAndFuzziness) {
  // The truth value separates NotUsed from the two kinds of matching, and is_fuzzy then separates
  // Fuzzy from Exact.
  EXPECT_FALSE(truth_value(CrossrefMatch::NotUsed));
  EXPECT_TRUE(truth_value(CrossrefMatch::Exact));
  EXPECT_TRUE(truth_value(CrossrefMatch::Fuzzy));
  EXPECT_FALSE(is_fuzzy(CrossrefMatch::NotUsed));
  EXPECT_FALSE(is_fuzzy(CrossrefMatch::Exact));
  EXPECT_TRUE(is_fuzzy(CrossrefMatch::Fuzzy));
}

TEST(TextOperations, ValueOutsideTheSetThrowsInsteadOfReadingPastTheTable) {
  // The first number past the end for sets of four and five members, then one below zero.
  EXPECT_THROW(text(static_cast<LastSeparator>(4)), std::out_of_range);
  EXPECT_THROW(dash(static_cast<PageSeparator>(5)), std::out_of_range);
  EXPECT_THROW(style(static_cast<Style>(-1), U"x"), std::out_of_range);
}

}  // namespace
}  // namespace bramblet
