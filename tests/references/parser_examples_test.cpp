// Whole lines cut into their parts, span by span.
#include <gtest/gtest.h>

#include <sstream>

#include "fake_journals.hpp"
#include "references/reference.hpp"
#include "support/diagnostics.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using testing::FakeJournals;

// Parses complete reference lines and compares every part with half-open spans, so an expected
// {start, stop} pair indexes the line as kept in unparsed. Most parses receive the shared fake
// journals; those without them show how the cut changes when no journal can be recognised. Lines
// that must be refused are checked together with what the parser writes to the diagnostic stream,
// which that test redirects and then puts back.
std::u32string text_of(const Reference& r, Span s) {
  return r.unparsed.substr(s.start, s.stop - s.start);
}

const FakeJournals& journals() {
  // Static storage keeps the address handed to parse valid in every test, whichever runs first.
  static const FakeJournals j({
      {U"J Zool", U"J Zool", U"J Zool", U"J Zool"},
      {U"Zootaxa", U"Zootaxa", U"Zootaxa", U"Zootaxa"},
  });
  return j;
}

TEST(ParserExamples, AuthorsYearJournalVolumePagesDoi) {
  auto r = Reference::parse(U"Smith, J. (2001). Title of paper. J Zool, 12: 1-5. doi:10.1/x",
                            &journals());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->unparsed.size(), 61u);
  EXPECT_FALSE(r->numbering);
  EXPECT_EQ(r->authors.span, (Span{0, 9}));
  ASSERT_EQ(r->authors.list.size(), 1u);
  // An author's span covers the surname alone; the initials are kept as text, without a position.
  EXPECT_EQ(r->authors.list[0], Author(Span{0, 5}, U"Smith", U"J."));
  // The span takes in the parentheses and the period after them: "(2001)." runs from 10 to 17,
  // while the text keeps the four digits.
  EXPECT_EQ(r->year, (YearField{U"2001", {10, 17}, YearPosition::Medial}));
  EXPECT_EQ(r->article, (Span{18, 32}));
  EXPECT_EQ(r->journal_separator, (Span{32, 34}));
  ASSERT_TRUE(r->journal);
  EXPECT_EQ(r->journal->span, (Span{34, 40}));
  EXPECT_EQ(r->journal->journal->in_form(NameForm::FullName), U"J Zool");
  EXPECT_EQ(r->volume_separator, (Span{40, 42}));
  EXPECT_EQ(r->volume, (VolumeField{U"12", std::nullopt, {42, 45}}));
  // The page span includes the space before it and the final period, so " 1-5." starts at 45,
  // exactly where the volume "12:" stops.
  EXPECT_EQ(r->page_range, (PageRangeField{U"1", U"5", {45, 50}}));
  EXPECT_EQ(r->doi, (Span{51, 61}));

  auto plain = Reference::parse(r->unparsed);
  ASSERT_TRUE(plain);
  // Without a journal list nothing marks where the title ends, so the article runs on from 18 to
  // the start of the page range at 45, and no volume is read.
  EXPECT_EQ(plain->article, (Span{18, 45}));
  EXPECT_EQ(text_of(*plain, plain->article), U"Title of paper. J Zool, 12:");
  EXPECT_FALSE(plain->journal || plain->journal_separator || plain->volume ||
               plain->volume_separator);
  EXPECT_EQ(plain->page_range, r->page_range);
  EXPECT_EQ(plain->doi, r->doi);
}

TEST(ParserExamples, NumberingAndTerminalYear) {
  auto r = Reference::parse(
      U"1. Smith J, Jones K and Brown L. Frogs of the world. J Zool 12: 100-105 (2001).",
      &journals());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->unparsed.size(), 79u);
  // The space after "1." belongs to the numbering, so the authors start right at 3.
  EXPECT_EQ(r->numbering, (Span{0, 3}));
  EXPECT_EQ(r->authors.span, (Span{3, 32}));
  EXPECT_EQ(r->authors.list, (std::vector<Author>{Author(Span{3, 8}, U"Smith", U"J"),
                                                  Author(Span{12, 17}, U"Jones", U"K"),
                                                  Author(Span{24, 29}, U"Brown", U"L.")}));
  EXPECT_EQ(r->article, (Span{33, 51}));
  EXPECT_EQ(r->journal_separator, (Span{51, 53}));
  EXPECT_EQ(r->journal->span, (Span{53, 59}));
  // A bare space between journal and volume gives an empty separator, not a missing one. It sits
  // at 60, where the volume starts, and not at 59, where the journal stops.
  EXPECT_EQ(r->volume_separator, (Span{60, 60}));
  EXPECT_EQ(r->volume, (VolumeField{U"12", std::nullopt, {60, 63}}));
  EXPECT_EQ(r->page_range, (PageRangeField{U"100", U"105", {63, 71}}));
  EXPECT_EQ(r->year, (YearField{U"2001", {72, 79}, YearPosition::Terminal}));
  EXPECT_FALSE(r->doi);
}

TEST(ParserExamples, IssueAndDoiWithSpace) {
  auto r = Reference::parse(
      U"Smith J, Jones K. (2001) A study of frogs. Zootaxa 1234(12): 1\u201330. doi: 10.1/y",
      &journals());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->unparsed.size(), 78u);
  EXPECT_EQ(r->authors.span, (Span{0, 17}));
  EXPECT_EQ(r->authors.list[1], Author(Span{9, 14}, U"Jones", U"K."));
  EXPECT_EQ(r->year, (YearField{U"2001", {18, 24}, YearPosition::Medial}));
  EXPECT_EQ(r->article, (Span{25, 41}));
  EXPECT_EQ(r->journal_separator, (Span{41, 43}));
  EXPECT_EQ(r->journal->span, (Span{43, 50}));
  EXPECT_EQ(r->volume_separator, (Span{51, 51}));
  // The colon after the issue belongs to the volume.
  EXPECT_EQ(r->volume, (VolumeField{U"1234", U"12", {51, 60}}));
  EXPECT_EQ(r->page_range, (PageRangeField{U"1", U"30", {60, 66}}));
  EXPECT_EQ(r->doi, (Span{67, 78}));
}

TEST(ParserExamples, TrailingSpaceBeforeDoiDoesNotHideTheTerminalYear) {
  for (std::u32string prefix : {U"", U"1. "}) {
    auto line = prefix + U"Smith J. Title of it. J Zool 12: 1-5 (2001). doi:10.1/x";
    auto r = Reference::parse(line, &journals());
    ASSERT_TRUE(r) << to_utf8(line);
    // Numbering moves each part by its own length: with "1. " k is 3, so the authors run from 3 to
    // 11 and the DOI from 48 to 58.
    const std::size_t k = prefix.size();
    auto shifted = [k](std::size_t a, std::size_t b) { return Span{a + k, b + k}; };
    EXPECT_EQ(r->numbering.has_value(), k > 0);
    EXPECT_EQ(r->authors.span, shifted(0, 8));
    EXPECT_EQ(r->article, shifted(9, 20));
    EXPECT_EQ(r->journal_separator, shifted(20, 22));
    EXPECT_EQ(r->journal->span, shifted(22, 28));
    EXPECT_EQ(r->volume_separator, shifted(29, 29));
    EXPECT_EQ(r->volume->span, shifted(29, 32));
    EXPECT_EQ(r->page_range->span, shifted(32, 36));
    EXPECT_EQ(r->year, (YearField{U"2001", shifted(37, 44), YearPosition::Terminal}));
    EXPECT_EQ(r->doi, shifted(45, 55));
  }
}

TEST(ParserExamples, TerminalYearLeavesALoneCapitalToTheTitle) {
  // A lone capital after the period of the last initial opens the title;
  // taken as one more initial, it would be lost from the title.
  auto r =
      Reference::parse(U"Smith J. A study of frogs. Zootaxa 12, pp. 1-30 (2001a).", &journals());
  ASSERT_TRUE(r);
  EXPECT_EQ(text_of(*r, r->authors.span), U"Smith J.");
  EXPECT_EQ(r->authors.list, (std::vector<Author>{Author(Span{0, 5}, U"Smith", U"J.")}));
  EXPECT_EQ(text_of(*r, r->article), U"A study of frogs");
  EXPECT_EQ(text_of(*r, r->volume->span), U"12,");
  // With a "pp." label the span starts at the label; the space before it is left out.
  EXPECT_EQ(text_of(*r, r->page_range->span), U"pp. 1-30");
  EXPECT_EQ(r->year.text, U"2001a");
  // A medial year already divides authors from title, so the lone "A" stays in the title here even
  // without journals.
  auto medial = Reference::parse(U"Smith J. (2001) A study of frogs. Zootaxa 12: 1-30.");
  ASSERT_TRUE(medial);
  EXPECT_EQ(text_of(*medial, medial->article).substr(0, 7), U"A study");
}

TEST(ParserExamples, AnIssueAtTheEndIsNoTerminalYear) {
  auto r = Reference::parse(U"Smith, J. (2001). Title. J Zool 12 (34)", &journals());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->year, (YearField{U"2001", {10, 17}, YearPosition::Medial}));
  ASSERT_TRUE(r->volume);
  EXPECT_EQ(r->volume->volume, U"12");
  // Two digits in parentheses at the end could be mistaken for a closing year; they are the issue,
  // and the year after the authors stands.
  EXPECT_EQ(r->volume->issue, U"34");
}

TEST(ParserExamples, ANameAtTheHeadOfALongerJournalNameIsNoJournal) {
  auto r =
      Reference::parse(U"Smith J (2001) Frogs of the world. J Zool Letters, 12: 3-4.", &journals());
  ASSERT_TRUE(r);
  // "J Zool" is known, but "Letters" follows it before the volume. Taking the short name would cut
  // the real one in two, so journal and volume both stay empty while the pages are still read.
  EXPECT_FALSE(r->journal);
  EXPECT_FALSE(r->journal_separator);
  EXPECT_FALSE(r->volume);
  EXPECT_FALSE(r->volume_separator);
  EXPECT_TRUE(r->page_range);
}

struct NotAReference {
  std::u32string line;
  std::string diagnostic;  // what the parser writes, if anything
};

TEST(ParserExamples, LinesThatAreNotReferences) {
  const NotAReference cases[] = {
      {U" 1. Smith J (2001) Title", ""},
      {U"SMITH J (2001) TITLE", ""},
      {U"Smith J, Title without any number", ""},
      {U"Smith, J., Jones (2001) Title", "Unexpected name:\n Smith, J., Jones\n"},
      // «) Smith J» is no list of names.
      {U"1) Smith J (2001) Title", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.line));
    std::ostringstream out;
    // A fresh stream for each case keeps one line's message out of the next comparison.
    set_diagnostic_stream(out);
    EXPECT_FALSE(Reference::parse(c.line, &journals())) << to_utf8(c.line);
    EXPECT_EQ(out.str(), c.diagnostic) << to_utf8(c.line);
  }
  // The last stream died with its turn of the loop, so later messages need a living one. The
  // checks above are EXPECT, which do not return early and skip this.
  set_diagnostic_stream(std::cout);
}

}  // namespace
}  // namespace bramblet
