/*
 * Checks the value sets as a drop-down list presents them: member names, display texts and the
 * step from a list position to a member. Display texts are UTF-8 while the text operations return
 * UTF-32, so the tests decode the former and compare it with what the member really inserts. This
 * ties the two together: changing an inserted text without its list entry, or the reverse, fails
 * here.
 */
#include "options/value_sets.hpp"

#include <gtest/gtest.h>

#include <set>

#include "options/option_table.hpp"
#include "options/text_operations.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Every value type's names and display texts: one per member, names distinct.
TEST(ValueSets, EveryTypeHasOneNameAndOneDisplayTextPerMember) {
  // Entry t is the member count of the value type numbered t, so adding a member or reordering the
  // types means updating this list.
  const std::array<int, N_VALUE_TYPES> counts = {2, 4, 6, 7, 4, 4, 5, 5, 3, 4};
  for (std::size_t t = 0; t < N_VALUE_TYPES; ++t) {
    const ValueTypeInfo& info = value_type_info(static_cast<ValueType>(t));
    SCOPED_TRACE(std::string(info.name));
    EXPECT_EQ(static_cast<int>(info.member_names.size()), counts[t]);
    EXPECT_EQ(info.display_texts.size(), info.member_names.size());
    // A set drops repeats, so its size equals the number of names only when they all differ.
    std::set<std::string_view> distinct(info.member_names.begin(), info.member_names.end());
    EXPECT_EQ(distinct.size(), info.member_names.size());
  }
}

TEST(ValueSets, LastSeparatorListShowsTheInsertedTextsWithTheirSpaces) {
  const std::array<std::string_view, 4> expected = {", ", " & ", " and ", ", and "};
  for (int i = 0; i < member_count<LastSeparator>; ++i) {
    const auto member = from_position<LastSeparator>(i);
    EXPECT_EQ(display_text(member), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(from_utf8(display_text(member)), text(member));
    // The trailing space is part of the separator; without it the last author's name would be
    // joined to the word or sign before it.
    EXPECT_EQ(text(member).back(), U' ');
  }
  EXPECT_EQ(from_position<LastSeparator>(3), LastSeparator::CommaAnd);
}

TEST(ValueSets, YearFormatShowsTheYear1998AsItWouldBeFormatted) {
  for (int i = 0; i < member_count<YearFormat>; ++i) {
    const auto member = from_position<YearFormat>(i);
    SCOPED_TRACE(std::string(member_name(member)));
    // The list entries are samples for the year 1998, so formatting that year must reproduce them:
    // ParenColon gives "(1998):".
    EXPECT_EQ(from_utf8(display_text(member)), format_year(member, U"1998"));
  }
  EXPECT_EQ(display_text(YearFormat::ParenColon), "(1998):");
  EXPECT_EQ(display_text(YearFormat::Paren), "(1998)");
}

TEST(ValueSets, SeparatorsShowTheTextTheyInsert) {
  // Starts at 1 to leave out Unchanged, whose entry is a label, checked at the end of this test,
  // and not the text it inserts.
  for (int i = 1; i < member_count<JournalSeparator>; ++i) {
    const auto member = from_position<JournalSeparator>(i);
    EXPECT_EQ(from_utf8(display_text(member)), format(member));
  }
  for (int i = 0; i < member_count<VolumeSeparator>; ++i) {
    const auto member = from_position<VolumeSeparator>(i);
    EXPECT_EQ(from_utf8(display_text(member)), format(member));
  }
  for (int i = 0; i < member_count<VolumeFormatting>; ++i) {
    const auto member = from_position<VolumeFormatting>(i);
    EXPECT_EQ(from_utf8(display_text(member)), format(member));
  }
  EXPECT_EQ(display_text(JournalSeparator::Unchanged), "Leave unchanged");
}

TEST(ValueSets, PageSeparatorListEndsEachEntryWithItsDash) {
  EXPECT_EQ(display_text(from_position<PageSeparator>(0)), "Minus sign: -");
  for (int i = 0; i < member_count<PageSeparator>; ++i) {
    const auto member = from_position<PageSeparator>(i);
    // Decoded before taking the last character: the en dash U+2013 is three bytes in UTF-8, and
    // back() on the undecoded text would yield just the last of them.
    EXPECT_EQ(from_utf8(display_text(member)).back(), dash(member));
  }
  // The third position (counted from 0) is the en dash, which inserts U+2013.
  const auto chosen = from_position<PageSeparator>(3);
  EXPECT_EQ(chosen, PageSeparator::EnDash);
  EXPECT_EQ(dash(chosen), U'\u2013');
}

TEST(ValueSets, NameFormUsesTheJournalListTexts) {
  EXPECT_EQ(value_type_info(ValueType::NameForm).name, "NameForm");
  EXPECT_EQ(member_name(NameForm::WithPeriodsNoSpace), "WithPeriodsNoSpace");
  // Position 2 is Abbrev, after FullName and WithPeriods.
  EXPECT_EQ(display_text(from_position<NameForm>(2)), "Abbreviation without periods");
}

TEST(ValueSets, PositionOutsideTheListIsRejected) {
  // Positions count from 0, so a list of five ends at 4. Both ends are tested, and the last line
  // of this test confirms that the final valid position is still accepted.
  EXPECT_THROW(from_position<PageSeparator>(5), std::out_of_range);
  EXPECT_THROW(from_position<PageSeparator>(-1), std::out_of_range);
  EXPECT_THROW(from_position<CrossrefMatch>(3), std::out_of_range);
  EXPECT_THROW(from_position<NameForm>(4), std::out_of_range);
  EXPECT_EQ(from_position<CrossrefMatch>(2), CrossrefMatch::Fuzzy);
}

TEST(ValueSets, DisplayTextsAreValidUtf8) {
  for (const ValueTypeInfo& info : kValueTypeTable) {
    for (std::string_view text : info.display_texts) {
      // Decoding and encoding again must give back the same bytes. That alone would accept a text
      // already holding the replacement character U+FFFD, which is why the next check looks for
      // it.
      EXPECT_EQ(to_utf8(from_utf8(text)), text);
      EXPECT_EQ(from_utf8(text).find(U'\uFFFD'), std::u32string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace bramblet
