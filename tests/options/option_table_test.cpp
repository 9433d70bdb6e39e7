/*
 * Pins the option table: the order of the options, their defaults, groups, value types and
 * descriptions. The expected data is written out by hand and compared with what default_options()
 * and a walk over kOptions give, so a deliberate change to the table needs the matching change
 * here. Order matters as much as content, because the panel is laid out from it.
 */
#include "options/option_table.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "options/options_dict.hpp"

namespace bramblet {
namespace {

TEST(OptionTable, DefaultOptionsHoldEveryOptionWithItsDefault) {
  struct Expected {
    Options option;
    int value;
  };
  // Rows follow table order, since entries() is compared with them index by index; an option moved
  // in the table must move here too. Switches are given as 0 or 1, the others as the number of
  // their default member.
  const Expected expected[] = {
      {Options::ProcessAuthorsAndYear, 1},
      {Options::InitialsBefore, 0},
      {Options::InitialsNoPeriod, 0},
      {Options::LastNameSep, static_cast<int>(LastSeparator::Comma)},
      {Options::YearFormat, static_cast<int>(YearFormat::ParenColon)},
      {Options::ProcessPageRangeVolume, 1},
      {Options::VolumeSeparator, static_cast<int>(VolumeSeparator::Space)},
      {Options::RemoveIssue, 0},
      {Options::VolumeFormatting, static_cast<int>(VolumeFormatting::Colon)},
      {Options::PageRangeSeparator, static_cast<int>(PageSeparator::Minus)},
      {Options::ProcessJournalName, 1},
      {Options::JournalSeparator, static_cast<int>(JournalSeparator::Unchanged)},
      {Options::JournalNameForm, static_cast<int>(NameForm::FullName)},
      {Options::HtmlFormat, 0},
      {Options::SurnameStyle, static_cast<int>(Style::Preserve)},
      {Options::JournalStyle, static_cast<int>(Style::Preserve)},
      {Options::VolumeStyle, static_cast<int>(Style::Preserve)},
      {Options::KeepNumbering, 0},
      {Options::RemoveDoi, 0},
      {Options::CrossrefAPI, static_cast<int>(CrossrefMatch::NotUsed)},
  };
  const auto entries = default_options().entries();
  // Must stop the test on a mismatch: the loop below uses one index for both lists and would run
  // past the shorter one.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(std::string(option_name(expected[i].option)));
    EXPECT_EQ(entries[i].option, expected[i].option);
    EXPECT_EQ(entries[i].value, expected[i].value);
  }
  // The same defaults read through the typed accessors, which return a bool or an enum member
  // where entries() gives plain integers.
  const OptionsDict d = default_options();
  EXPECT_TRUE(d.flag(Options::ProcessJournalName));
  EXPECT_EQ(d.get<YearFormat>(Options::YearFormat), YearFormat::ParenColon);
  EXPECT_EQ(d.get<NameForm>(Options::JournalNameForm), NameForm::FullName);
  EXPECT_EQ(d.get<CrossrefMatch>(Options::CrossrefAPI), CrossrefMatch::NotUsed);
}

// The panel lays the options out group by group in table order; this is that layout.
TEST(OptionTable, GroupsHoldTheirOptionsInPanelOrder) {
  const std::vector<std::vector<Options>> expected = {
      {Options::ProcessAuthorsAndYear, Options::InitialsBefore, Options::InitialsNoPeriod,
       Options::LastNameSep, Options::YearFormat},
      {Options::ProcessPageRangeVolume, Options::VolumeSeparator, Options::RemoveIssue,
       Options::VolumeFormatting, Options::PageRangeSeparator},
      {Options::ProcessJournalName, Options::JournalSeparator, Options::JournalNameForm},
      {Options::HtmlFormat, Options::SurnameStyle, Options::JournalStyle, Options::VolumeStyle},
      {Options::KeepNumbering, Options::RemoveDoi, Options::CrossrefAPI},
  };
  // One bucket per group, indexed by the group's number. Appending while walking kOptions keeps
  // table order inside each bucket, so the comparison covers both membership and order.
  std::vector<std::vector<Options>> actual(N_OPTION_GROUPS);
  for (Options o : kOptions) actual[static_cast<std::size_t>(option_group(o))].push_back(o);
  EXPECT_EQ(actual, expected);
}

TEST(OptionTable, PrimarySwitchesHeadTheUntitledGroups) {
  // Indexed by group number: the first three groups have no title, and the last two do.
  const std::string_view titles[] = {"", "", "", "HTML options", "Other conversions"};
  for (std::size_t g = 0; g < N_OPTION_GROUPS; ++g) {
    EXPECT_EQ(title(static_cast<OptionGroup>(g)), titles[g]);
  }
  std::set<OptionGroup> headed;
  for (Options o : primary_options) {
    EXPECT_TRUE(is_switch(o));
    EXPECT_TRUE(title(option_group(o)).empty());
    // insert() reports false in .second when the group is already in the set, which exposes a
    // second primary in the same group.
    EXPECT_TRUE(headed.insert(option_group(o)).second) << "two primaries in one group";
  }
  // Three distinct groups, each without a title, together with the three empty titles above mean
  // that every untitled group has exactly one primary switch.
  EXPECT_EQ(headed.size(), 3u);
  for (Options o : kOptions) {
    // Being on by default and being primary must coincide for every option. A new switch that
    // starts on without heading a group fails here, and so does a drop-down option reported as on.
    EXPECT_EQ(is_on_by_default(o), is_primary(o)) << option_name(o);
  }
}

TEST(OptionTable, ValueTypesAndQuirkyDescriptions) {
  EXPECT_EQ(type(Options::LastNameSep), ValueType::LastSeparator);
  EXPECT_EQ(type(Options::PageRangeSeparator), ValueType::PageSeparator);
  EXPECT_EQ(type(Options::JournalNameForm), ValueType::NameForm);
  EXPECT_EQ(type(Options::CrossrefAPI), ValueType::CrossrefMatch);
  EXPECT_EQ(type(Options::VolumeStyle), ValueType::Style);
  EXPECT_EQ(type(Options::RemoveDoi), ValueType::Switch);
  int switches = 0;
  // Each bool adds 0 or 1, so the sum counts the switches: 9 of the 20 options, leaving 11 that
  // choose from a list.
  for (Options o : kOptions) switches += is_switch(o);
  EXPECT_EQ(switches, 9);
  // Descriptions are compared whole because their endings differ: two of these four end with a
  // colon and two do not.
  EXPECT_EQ(description(Options::JournalSeparator), "Separate Journal name with:");
  EXPECT_EQ(description(Options::PageRangeSeparator), "Use as page range separator");
  EXPECT_EQ(description(Options::SurnameStyle), "Style authors' surnames");
  EXPECT_EQ(description(Options::VolumeFormatting),
            "Format volume number (and issue number) with:");
}

}  // namespace
}  // namespace bramblet
