/*
 * Checks the record of one parsed reference: the order in which its parts are sliced, the rule
 * that parts may touch but not overlap, the replacement of a DOI on a copy, the gap left for a
 * year, and the initials and equality of authors. The slice test takes its record from a builder
 * in which only the year's span and position vary, so an offset changed there has to change in the
 * expected slices too.
 */
#include <gtest/gtest.h>

#include "references/reference.hpp"

namespace bramblet {
namespace {

Reference sample(YearPosition position) {
  Reference r;
  // Eighty characters, so that the DOI span {70, 80} ends exactly where the text ends.
  r.unparsed = std::u32string(80, U'x');
  r.numbering = Span{0, 3};
  r.authors.span = {3, 20};
  r.article = {28, 44};
  r.journal_separator = Span{44, 46};
  r.journal = JournalField{std::nullopt, {46, 53}};
  // An empty span: it covers no character, yet it still counts as a slice below.
  r.volume_separator = Span{54, 54};
  r.volume = VolumeField{U"12", std::nullopt, {54, 57}};
  r.page_range = PageRangeField{U"1", U"2", {57, 66}};
  r.doi = Span{70, 80};
  // Medial, the year stands between the authors (up to 20) and the title (from 28); terminal,
  // between the pages (up to 66) and the DOI (from 70).
  r.year = position == YearPosition::Medial ? YearField{U"2001", {21, 27}, position}
                                            : YearField{U"2001", {66, 69}, position};
  return r;
}

TEST(ReferenceRecord, CollectSlicesInReadingOrder) {
  auto medial = sample(YearPosition::Medial);
  EXPECT_EQ(medial.collect_slices(), (std::vector<Span>{{0, 3},
                                                        {3, 20},
                                                        {21, 27},
                                                        {28, 44},
                                                        {44, 46},
                                                        {46, 53},
                                                        {54, 54},
                                                        {54, 57},
                                                        {57, 66},
                                                        {70, 80}}));
  auto terminal = sample(YearPosition::Terminal);
  auto slices = terminal.collect_slices();
  ASSERT_EQ(slices.size(), 10u);
  // With the year gone from index 2, the pages move from index 8 to 7.
  EXPECT_EQ(slices[7], (Span{57, 66}));
  EXPECT_EQ(slices[8], (Span{66, 69}));
  EXPECT_EQ(slices[9], (Span{70, 80}));
  Reference bare;
  bare.authors.span = {0, 5};
  bare.year = {U"1", {6, 8}, YearPosition::Medial};
  bare.article = {9, 12};
  EXPECT_EQ(bare.collect_slices(), (std::vector<Span>{{0, 5}, {6, 8}, {9, 12}}));
}

TEST(ReferenceRecord, AssertPartsOrder) {
  EXPECT_NO_THROW(Reference::assert_parts_order({{0, 9}, {9, 12}}));
  EXPECT_NO_THROW(Reference::assert_parts_order({{5, 5}, {5, 8}}));
  EXPECT_NO_THROW(Reference::assert_parts_order({}));
  // Here 10 > 9: an overlap of a single character is enough to throw.
  EXPECT_THROW(Reference::assert_parts_order({{0, 10}, {9, 12}}), PartsOrderError);
}

TEST(ReferenceRecord, AppendDoiAndYearGap) {
  Reference r;
  r.unparsed = std::u32string(20, U'a');
  r.doi = Span{15, 20};
  auto with = r.append_doi(U"\ndoi:10.1/x");
  EXPECT_EQ(with.unparsed.size(), 31u);
  // The old DOI {15, 20} gives way to the added text, line break included: 20 + 11 = 31.
  EXPECT_EQ(with.doi, (Span{20, 31}));
  EXPECT_EQ(r.unparsed.size(), 20u);  // the original is unchanged

  Reference g;
  g.unparsed = std::u32string(60, U'a');
  g.authors.span = {3, 32};
  g.article = {33, 51};
  EXPECT_EQ(g.year_gap(), (Span{32, 33}));
}

TEST(ReferenceRecord, Authors) {
  EXPECT_EQ(Author(Span{0, 5}, U"Smith", U"J. K.").initials(), U"J.K.");
  EXPECT_EQ(Author(Span{0, 5}, U"Smith", U"Th. W.").initials(), U"Th.W.");
  // A short given name is no initial: «Jay H.» is never «JayH.».
  EXPECT_EQ(Author(Span{0, 5}, U"Smith", U"Jay H.").initials(), U"Jay H.");
  EXPECT_EQ(Author(Span{0, 5}, U"Smith", U"F. de").initials(), U"F. de");
  EXPECT_EQ(Author(Span{0, 5}, U"Smith", U" ").initials(), U"");
  EXPECT_TRUE(Author(Span{0, 5}, std::nullopt, U"J").is_et_al());
  // Without names the span does not count in equality; with names, as below, it does.
  EXPECT_EQ(Author(Span{0, 5}, std::nullopt, std::nullopt),
            Author(Span{9, 9}, std::nullopt, std::nullopt));
  EXPECT_NE(Author(Span{0, 5}, U"Smith", U"J."), Author(Span{10, 15}, U"Smith", U"J."));
  EXPECT_NE(Author(Span{0, 5}, U"Smith", U"J."), Author::et_al());
  EXPECT_EQ(display_text(NameForm::Abbrev), "Abbreviation without periods");
  EXPECT_EQ(display_text(NameForm::WithPeriodsNoSpace), "Abbreviation without spaces");
}

}  // namespace
}  // namespace bramblet
