// Finding the journal name in a piece of text: whole words, leftmost-longest,
// the last match, and its span where it was found.
#include "journals/journal_matcher.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/test_data.hpp"
#include "list_files.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using testing::ListFiles;

// One text and the match expected in it. The span is half-open: in "A study of Nature. Nature 12:"
// the second "Nature" is {19, 25}, with 25 the position just after it. Where no journal is
// expected the span is left empty and is not compared.
struct FindCase {
  const char* what;
  std::string text;
  std::optional<std::string> full_name;  // the journal found, if any
  Span span;                             // where, in code points
  friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.what; }
};

class ExtractJournal : public ::testing::TestWithParam<FindCase> {
 protected:
  // Runs once for the suite, as the cases only read the matcher. The rows are chosen to compete:
  // "Genes" and "Gene" begin like "Genes & Development" and its abbreviations, "Alpha Beta" and
  // "Beta Gamma" can overlap, and "Ann." belongs to two rows, of which "Annals" must stay first
  // for its case to hold.
  static void SetUpTestSuite() {
    files_ = new ListFiles;
    matcher_ = new JournalMatcher(
        files_->write_rows("Nature\n"
                           "Cell\n"
                           "Genes & Development\tGenes Dev.\tGenes Dev\n"
                           "Gene\n"
                           "Journal of Zoology\tJ. Zool.\tJ Zool\n"
                           "Annals\tAnn.\n"
                           "Annales\tAnn.\n"
                           "Alpha Beta\n"
                           "Beta Gamma\n"
                           "(Basel)\n"
                           "Genes\n"
                           "Bulletin de la Soci\xC3\xA9t\xC3\xA9\tBull. Soc.\n"));
  }
  // Deletes in the reverse order of creation; deleting the ListFiles object also removes its
  // folder from the disk.
  static void TearDownTestSuite() {
    delete matcher_;
    delete files_;
  }
  static ListFiles* files_;
  static JournalMatcher* matcher_;
};

// Static members need this definition outside the class. Both pointers are null until
// SetUpTestSuite has run.
ListFiles* ExtractJournal::files_ = nullptr;
JournalMatcher* ExtractJournal::matcher_ = nullptr;

TEST_P(ExtractJournal, FindsTheLastWholeName) {
  const auto& c = GetParam();
  const auto text = from_utf8(c.text);
  const auto hit = matcher_->extract_journal(text);
  // Has to be an ASSERT: the lines below read both optionals, which is only valid when hit and
  // expectation agree on whether there is a match.
  ASSERT_EQ(hit.has_value(), c.full_name.has_value()) << c.what;
  if (!hit) return;
  EXPECT_EQ(to_utf8(hit->names[static_cast<std::size_t>(NameForm::FullName)]), *c.full_name)
      << c.what;
  EXPECT_EQ(hit->span, c.span) << c.what;
  // The span holds exactly one of the journal's names.
  const auto found = text.substr(hit->span.start, hit->span.length());
  // The text may hold any of the four forms, not just the full name, so the piece cut out by the
  // span is looked up among all of them.
  EXPECT_NE(std::find(hit->names.begin(), hit->names.end(), found), hit->names.end()) << c.what;
  // Rows such as "Nature" give only one cell, so this also shows that the missing forms were
  // filled.
  for (const auto& name : hit->names) EXPECT_FALSE(name.empty()) << c.what;
}

// A name is cut only where word characters stand on both sides of its edge. In "J. Zool.Suppl" the
// edge lies between a full stop and "S", so {7, 15} counts. In "Genes Devils" the name "Genes Dev"
// would end between "v" and "i", so the shorter "Genes" is taken. After a match the search goes on
// behind it: "Alpha Beta" ends at 10, and "Beta Gamma", which starts inside it, is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractJournal,
    ::testing::Values(
        // The span is where the last match was found, not an earlier copy.
        FindCase{"name twice", "A study of Nature. Nature 12:", "Nature", {19, 25}},
        // A name inside a longer word does not count.
        FindCase{"Cell in Cellulose",
                 "Studies on Cellulose. Some Unlisted Journal 5:",
                 std::nullopt,
                 {}},
        FindCase{"longest at the same start",
                 "Gene expression. Genes Dev. 5:",
                 "Genes & Development",
                 {17, 27}},
        FindCase{"no list name", "A study of frogs in ponds 12:", std::nullopt, {}},
        FindCase{"case matters", "On nature and cells", std::nullopt, {}},
        FindCase{"word character after the name", "Cells of Nature", "Nature", {9, 15}},
        FindCase{"word character before the name", "SuperNature 4", std::nullopt, {}},
        FindCase{"digits are word characters", "Cell2 and Nature3", std::nullopt, {}},
        FindCase{"letters of other scripts are word characters",
                 "Cell\xC3\xA9 \xC3\xA9Nature",
                 std::nullopt,
                 {}},
        FindCase{"a name ending in a full stop may touch a word",
                 "Frogs. J. Zool.Suppl 3",
                 "Journal of Zoology",
                 {7, 15}},
        FindCase{"the form without spaces", "Frogs. J.Zool. 12", "Journal of Zoology", {7, 14}},
        FindCase{"the form without periods", "Frogs. J Zool, 12:", "Journal of Zoology", {7, 13}},
        FindCase{"a shorter name when the longer ones cut a word", "Genes Devils", "Genes", {0, 5}},
        FindCase{"nothing when every name cuts a word", "Genesis 4", std::nullopt, {}},
        FindCase{"a name that begins with punctuation",
                 "Helv. Chim. Acta(Basel) 3",
                 "(Basel)",
                 {16, 23}},
        FindCase{"non-overlapping, left to right", "Alpha Beta Gamma", "Alpha Beta", {0, 10}},
        FindCase{"the last of several names", "Nature and Cell", "Cell", {11, 15}},
        FindCase{"the first row holding the text wins", "Some title. Ann. 5", "Annals", {12, 16}},
        FindCase{"positions count code points",
                 "\xC3\x89tude. Bull. Soc. 5",
                 "Bulletin de la Soci\xC3\xA9t\xC3\xA9",
                 {7, 17}},
        FindCase{"empty text", "", std::nullopt, {}}),
    [](const auto& param_info) { return testing::case_name(param_info.param.what); });

// The list that scripts/make-journal-list builds into the build's resources.
TEST(ShippedList, LoadsWhenBuilt) {
  const auto path = bramblet::testing::binary_dir() / "resources" / "Journal_abbreviations.csv";
  // The list is made by a script, so a build without it skips the test instead of failing.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "not built: " << path;
  JournalMatcher matcher(path);
  // A lower bound rather than an exact count, so that a rebuilt list of another length still
  // passes.
  EXPECT_GT(matcher.table().size(), 10000u);
  const auto hit = matcher.extract_journal(U"Frogs of the world. Journal of Zoology 12:");
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->names[static_cast<std::size_t>(NameForm::FullName)], U"Journal of Zoology");
  EXPECT_EQ(hit->names[static_cast<std::size_t>(NameForm::WithPeriods)], U"J. Zool.");
  EXPECT_EQ(hit->names[static_cast<std::size_t>(NameForm::Abbrev)], U"J Zool");
  EXPECT_EQ(hit->names[static_cast<std::size_t>(NameForm::WithPeriodsNoSpace)], U"J.Zool.");
}

}  // namespace
}  // namespace bramblet
