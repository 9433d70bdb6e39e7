// The parser together with a real journal list read from a small file.
#include <gtest/gtest.h>

#include "common/test_data.hpp"
#include "journals/journal_matcher.hpp"
#include "references/formatter.hpp"
#include "references/reference.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// The function-local static reads the file once, on the first call, and then lives until the
// program ends, so the pointers the tests hand to the parser stay valid.
const JournalMatcher& fixture_list() {
  static const JournalMatcher matcher(testing::source_dir() /
                                      "tests/references/fixtures/journals.tsv");
  return matcher;
}

TEST(ParserWithJournalList, WorkedExamples) {
  auto one = Reference::parse(U"Smith, J. (2001). Title of paper. J Zool, 12: 1-5. doi:10.1/x",
                              &fixture_list());
  ASSERT_TRUE(one);
  // Spans are half-open and count from 0: the title ends at 32, ". " fills 32 to 34 and "J Zool"
  // starts at 34. The volume span 42 to 45 takes in the colon, and the page span 45 to 50 the
  // space before "1-5" and the full stop after it.
  EXPECT_EQ(one->journal_separator, (Span{32, 34}));
  EXPECT_EQ(one->journal->span, (Span{34, 40}));
  EXPECT_EQ(one->journal->journal->in_form(NameForm::FullName), U"Journal of Zoology");
  EXPECT_EQ(one->volume_separator, (Span{40, 42}));
  EXPECT_EQ(one->volume->span, (Span{42, 45}));
  EXPECT_EQ(one->page_range->span, (Span{45, 50}));

  auto two = Reference::parse(
      U"1. Smith J, Jones K and Brown L. Frogs of the world. J Zool 12: 100-105 (2001).",
      &fixture_list());
  ASSERT_TRUE(two);
  EXPECT_EQ(two->article, (Span{33, 51}));
  EXPECT_EQ(two->journal_separator, (Span{51, 53}));
  EXPECT_EQ(two->journal->span, (Span{53, 59}));
  // Just a space precedes this volume, so the separator is empty and sits at the volume's start;
  // the space at 59 lies in neither the journal nor the volume.
  EXPECT_EQ(two->volume_separator, (Span{60, 60}));
  EXPECT_EQ(two->volume->span, (Span{60, 63}));
  EXPECT_EQ(two->page_range->span, (Span{63, 71}));
  EXPECT_EQ(two->year.span, (Span{72, 79}));

  auto three = Reference::parse(
      U"Smith J, Jones K. (2001) A study of frogs. Zootaxa 1234(12): 1\u201330. doi: 10.1/y",
      &fixture_list());
  ASSERT_TRUE(three);
  EXPECT_EQ(three->article, (Span{25, 41}));
  EXPECT_EQ(three->journal_separator, (Span{41, 43}));
  EXPECT_EQ(three->journal->span, (Span{43, 50}));
  EXPECT_EQ(three->volume_separator, (Span{51, 51}));
  EXPECT_EQ(three->volume, (VolumeField{U"1234", U"12", {51, 60}}));
  EXPECT_EQ(three->page_range->span, (Span{60, 66}));
  // The en dash counts as one position. Counted in UTF-8 bytes, where it takes three, the DOI
  // would start at 69.
  EXPECT_EQ(three->doi, (Span{67, 78}));
}

TEST(ParserWithJournalList, FormsOfTheFileReachTheFormatter) {
  auto r = Reference::parse(U"Smith, J. (2001). A study of frogs. J. Biol. Chem. 12: 1-5.",
                            &fixture_list());
  ASSERT_TRUE(r);
  auto options = default_options();
  // The line has the dotted name and the expected output the undotted one, so copying the
  // journal's text from the line would not pass.
  options.set(Options::JournalNameForm, static_cast<int>(NameForm::Abbrev));
  EXPECT_EQ(to_utf8(format_reference(*r, options)),
            "Smith, J. (2001): A study of frogs. J Biol Chem 12:1-5");
}

}  // namespace
}  // namespace bramblet
