/*
 * Tests the typed access and the range checks of OptionsDict. Reading or writing an option as
 * another type must throw OptionTypeMismatch, while a number outside the option's range must throw
 * std::out_of_range. A refused write has to leave the dictionary as it was, which is checked with
 * the same equality that the last test covers.
 */
#include "options/options_dict.hpp"

#include <gtest/gtest.h>

namespace bramblet {
namespace {

TEST(OptionsDict, ReadingAnOptionAsTheWrongTypeIsAnError) {
  const OptionsDict d = default_options();
  EXPECT_THROW(d.flag(Options::YearFormat), OptionTypeMismatch);
  EXPECT_THROW(d.get<YearFormat>(Options::HtmlFormat), OptionTypeMismatch);
  // Two options whose value sets have the same size must still not be mixed up.
  EXPECT_THROW(d.get<VolumeFormatting>(Options::VolumeSeparator), OptionTypeMismatch);
  EXPECT_THROW(d.get<Style>(Options::PageRangeSeparator), OptionTypeMismatch);
  // The 20 options are numbered from 0, so 20 is the first number past the last one.
  EXPECT_THROW(d.raw(static_cast<Options>(20)), std::out_of_range);
}

TEST(OptionsDict, SetChecksTheValueAgainstTheOption) {
  OptionsDict d = default_options();
  d.set(Options::PageRangeSeparator, 3);  // a drop-down position
  EXPECT_EQ(d.get<PageSeparator>(Options::PageRangeSeparator), PageSeparator::EnDash);
  d.set(Options::SurnameStyle, Style::SmallCaps);
  EXPECT_EQ(d.get<Style>(Options::SurnameStyle), Style::SmallCaps);
  // JournalStyle shares the value type of SurnameStyle but must keep its own value.
  EXPECT_EQ(d.get<Style>(Options::JournalStyle), Style::Preserve);
  d.set_flag(Options::RemoveDoi, true);
  EXPECT_TRUE(d.flag(Options::RemoveDoi));

  // Taken after the valid writes, so that a refused write which fell back to the defaults would
  // also show as a difference.
  const OptionsDict before = d;
  // Page separators end at 4 and switches at 1, so 5 and 2 are the first values too high; -1 tests
  // the lower end.
  EXPECT_THROW(d.set(Options::PageRangeSeparator, 5), std::out_of_range);
  EXPECT_THROW(d.set(Options::CrossrefAPI, -1), std::out_of_range);
  EXPECT_THROW(d.set(Options::HtmlFormat, 2), std::out_of_range);
  EXPECT_THROW(d.set_flag(Options::YearFormat, true), OptionTypeMismatch);
  EXPECT_THROW(d.set(Options::YearFormat, Style::Bold), OptionTypeMismatch);
  EXPECT_EQ(d, before) << "a rejected set changes nothing";
}

TEST(OptionsDict, EqualityComparesEveryValue) {
  OptionsDict a = default_options();
  const OptionsDict b = default_options();
  EXPECT_EQ(a, b);
  a.set(Options::CrossrefAPI, CrossrefMatch::Fuzzy);
  EXPECT_NE(a, b);
  a.set(Options::CrossrefAPI, CrossrefMatch::NotUsed);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace bramblet
