// Reading the journal list: the fill from the left, the markers of a missing
// cell, the name rules, and the failures with their messages.
#include "journals/journal_list.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <string>
#include <vector>

#include "journals/journal_matcher.hpp"
#include "list_files.hpp"
#include "support/resources.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using ::testing::HasSubstr;
using testing::ListFiles;
using Row = std::array<std::string, N_NAME_FORMS>;

// Turns the table into UTF-8 strings, so that it can be compared with the literals of the cases.
// The four strings of a row stand in the table's order: full name, abbreviation with periods,
// abbreviation without periods, and the one with periods but no spaces after them.
std::vector<Row> rows_of(const JournalTable& table) {
  std::vector<Row> rows;
  for (std::size_t r = 0; r < table.size(); ++r) {
    Row row;
    for (std::size_t f = 0; f < N_NAME_FORMS; ++f) row[f] = to_utf8(table[r][f]);
    rows.push_back(row);
  }
  return rows;
}

// One list file and the table it must give. The description also becomes the test's name through
// case_name, which turns each character that is not a letter or digit into an underscore ("N/A is
// missing" gives N_A_is_missing). Two descriptions must therefore still differ after that change,
// since GoogleTest wants unique names within a suite.
struct TableCase {
  const char* what;
  std::string file;  // the whole file
  std::vector<Row> rows;
  // GoogleTest finds this function by argument-dependent lookup and prints the description for a
  // parameter; without it a failure would show the raw bytes of the struct.
  friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.what; }
};

// A std::string rather than the view, so that rows can be joined on with +. It ends in a line
// break, which the cases that add header columns or use CRLF cut off with substr first.
const std::string kHeader(testing::kListHeader);

class ListTable : public ::testing::TestWithParam<TableCase> {};

// Goes through the matcher's constructor, so reading, filling and deriving the forms are checked
// together. The folder object is declared before the matcher and thus outlives it.
TEST_P(ListTable, GivesTheFourForms) {
  ListFiles files;
  JournalMatcher matcher(files.write("list.tsv", GetParam().file));
  EXPECT_EQ(rows_of(matcher.table()), GetParam().rows);
}

// The second form gets a space after each period that lacks one, the third is the cell as filled,
// and the fourth is the second without the whitespace after its periods. In the no-break space
// case "Soc.", a no-break space and a colon are normalised to "Soc.:". The third form keeps that,
// the second becomes "Soc. :" because the colon follows the period directly, and the fourth
// returns to "Soc.:". An empty cell takes its left neighbour in file order, whichever column that
// is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListTable,
    ::testing::Values(
        TableCase{"only a full name",
                  kHeader + "Zootaxa\n",
                  {{"Zootaxa", "Zootaxa", "Zootaxa", "Zootaxa"}}},
        // The third cell is filled before spaces go after the periods, so it
        // keeps the abbreviation as written in the file.
        TableCase{"third cell filled from the left",
                  kHeader + "Journal of Biological Chemistry\tJ.Biol.Chem.\n",
                  {{"Journal of Biological Chemistry", "J. Biol. Chem.", "J.Biol.Chem.",
                    "J.Biol.Chem."}}},
        TableCase{
            "fourth form",
            kHeader + "Acta Zoologica Sinica\tActa Zool. Sin.\tActa Zool Sin\n",
            {{"Acta Zoologica Sinica", "Acta Zool. Sin.", "Acta Zool Sin", "Acta Zool.Sin."}}},
        TableCase{"N/A is missing",
                  kHeader + "Nature Reviews\tNat. Rev.\tN/A\n",
                  {{"Nature Reviews", "Nat. Rev.", "Nat. Rev.", "Nat.Rev."}}},
        TableCase{
            "NA and None are names", kHeader + "Full\tNA\tNone\n", {{"Full", "NA", "None", "NA"}}},
        TableCase{"only the exact text N/A is missing",
                  kHeader + "Full\t N/A\tn/a\n",
                  {{"Full", " N/A", "n/a", " N/A"}}},
        TableCase{"empty middle cell",
                  kHeader + "Full Name\t\tFN\n",
                  {{"Full Name", "Full Name", "FN", "Full Name"}}},
        TableCase{"cells are normalised, not trimmed",
                  kHeader + "  Spaced   Journal \tSp.  J .\tSp J\n",
                  {{" Spaced Journal ", "Sp. J.", "Sp J", "Sp.J."}}},
        TableCase{"columns in another order, extra column, fill in file order",
                  "Source\tAbbreviation without periods accepted\tFull name accepted\t"
                  "Abbreviation with periods accepted\n"
                  "pubmed\tJ Zool\tJournal of Zoology\tJ. Zool.\n"
                  "pubmed\tAnn Bot\tAnnals of Botany\n",
                  {{"Journal of Zoology", "J. Zool.", "J Zool", "J.Zool."},
                   {"Annals of Botany", "Annals of Botany", "Ann Bot", "Annals of Botany"}}},
        TableCase{"name cell filled from a column that is not a name column",
                  "Full name accepted\tNote\tAbbreviation with periods accepted\t"
                  "Abbreviation without periods accepted\n"
                  "Zootaxa\tZtx\n",
                  {{"Zootaxa", "Ztx", "Ztx", "Ztx"}}},
        TableCase{
            "byte-order mark and CRLF line ends",
            "\xEF\xBB\xBF" + kHeader.substr(0, kHeader.size() - 1) +
                "\r\nZootaxa\tZtx.\r\nZookeys\r\n",
            {{"Zootaxa", "Ztx.", "Ztx.", "Ztx."}, {"Zookeys", "Zookeys", "Zookeys", "Zookeys"}}},
        TableCase{"wholly missing rows are dropped",
                  kHeader + "\nN/A\t\tN/A\nZootaxa\n\t\t\n",
                  {{"Zootaxa", "Zootaxa", "Zootaxa", "Zootaxa"}}},
        TableCase{"no final line end",
                  kHeader + "Zootaxa",
                  {{"Zootaxa", "Zootaxa", "Zootaxa", "Zootaxa"}}},
        TableCase{
            "no-break spaces and other scripts",
            kHeader + "Bulletin de la Soci\xC3\xA9t\xC3\xA9\xC2\xA0: s\xC3\xA9rie A\t"
                      "Bull. Soc.\xC2\xA0: S\xC3\xA9r. A\n",
            {{"Bulletin de la Soci\xC3\xA9t\xC3\xA9: s\xC3\xA9rie A", "Bull. Soc. : S\xC3\xA9r. A",
              "Bull. Soc.: S\xC3\xA9r. A", "Bull.Soc.: S\xC3\xA9r.A"}}},
        TableCase{"invalid UTF-8 becomes U+FFFD",
                  kHeader + "Bad \xFF name\n",
                  {{"Bad \xEF\xBF\xBD name", "Bad \xEF\xBF\xBD name", "Bad \xEF\xBF\xBD name",
                    "Bad \xEF\xBF\xBD name"}}},
        TableCase{"header only", kHeader, {}}),
    [](const auto& param_info) { return testing::case_name(param_info.param.what); });

// Row 1 starts at pattern 4, so its forms are 4 to 7. In row 0 the four forms are all "Zootaxa",
// patterns 0 to 3 with the same text, and the smallest number is the one reported.
TEST(ListNumbers, PatternNumberIsFourTimesRowPlusForm) {
  ListFiles files;
  JournalMatcher matcher(files.write_rows("Zootaxa\nJournal of Zoology\tJ. Zool.\tJ Zool\n"));
  struct Case {
    const char* text;
    std::size_t pattern;
  };
  for (auto [text, pattern] : {Case{"Zootaxa", 0}, Case{"Journal of Zoology", 4},
                               Case{"J. Zool.", 5}, Case{"J Zool", 6}, Case{"J.Zool.", 7}}) {
    auto found = matcher.matcher().find_all(from_utf8(text));
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_EQ(found[0].pattern, pattern) << text;
  }
}

// Collects the file line each kept row remembers, which is how the tests see that skipped lines
// still count.
std::vector<std::uint32_t> lines_of(const journal_list::ListFile& list) {
  std::vector<std::uint32_t> lines;
  for (const auto& row : list.rows) lines.push_back(row.line);
  return lines;
}

// Runs the three steps one by one in the order they need: load, fill_missing, make_matcher. This
// shows the list between the steps, which the matcher's constructor does not.
TEST(ListSteps, FillMissingThenMakeMatcher) {
  ListFiles files;
  auto list = journal_list::load(
      files.write("list.tsv", "Extra\t" + kHeader + "x\tA\n\n\t\t\t\nx\tB\tB.\n"));
  // Rows with nothing in them are not kept at all.
  ASSERT_EQ(list.row_count(), 2u);
  EXPECT_EQ(lines_of(list), (std::vector<std::uint32_t>{2, 5}));
  // The second argument counts the name columns only: "Extra" comes first in the file, yet index 2
  // is the abbreviation without periods.
  EXPECT_EQ(list.name(0, 2), "");  // missing until filled
  journal_list::fill_missing(list);
  // Filling changes cells only; the rows and their line numbers must stay as load left them.
  ASSERT_EQ(list.row_count(), 2u);
  EXPECT_EQ(lines_of(list), (std::vector<std::uint32_t>{2, 5}));
  EXPECT_EQ(list.name(0, 2), "A");  // filled from the full name
  // The nearest cell on the left wins: the third cell takes "B." from the second, not "B" from the
  // full name.
  EXPECT_EQ(list.name(1, 2), "B.");
  auto built = journal_list::make_matcher(list);
  EXPECT_EQ(rows_of(built.table()),
            (std::vector<Row>{{"A", "A", "A", "A"}, {"B", "B.", "B.", "B."}}));
}

// Every failure names the file and what is wrong with it.
struct FailureCase {
  const char* what;
  std::string file;
  // Each part must occur somewhere in the message, in no set order. Column names are given with
  // their quotes, so the message has to quote them too.
  std::vector<std::string> message_parts;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }
};

class ListFailure : public ::testing::TestWithParam<FailureCase> {};

// Catches the exception by hand because the message has to be read. FAIL leaves the test when
// nothing is thrown, and an exception of another type is not caught here, so GoogleTest reports it
// as a failure.
TEST_P(ListFailure, ThrowsWithAClearMessage) {
  ListFiles files;
  auto path = files.write("broken.tsv", GetParam().file);
  try {
    JournalMatcher matcher(path);
    FAIL() << "no failure for: " << GetParam().what;
  } catch (const JournalListError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path.string()));
    for (const auto& part : GetParam().message_parts) EXPECT_THAT(e.what(), HasSubstr(part));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListFailure,
    ::testing::Values(
        FailureCase{"empty file", "", {"\"Full name accepted\""}},
        FailureCase{"no full name column",
                    "Abbreviation with periods accepted\tAbbreviation without periods "
                    "accepted\nJ. Zool.\tJ Zool\n",
                    {"\"Full name accepted\""}},
        FailureCase{"no abbreviation with periods",
                    "Full name accepted\tAbbreviation without periods accepted\nZ\tZ\n",
                    {"\"Abbreviation with periods accepted\""}},
        FailureCase{"no abbreviation without periods",
                    "Full name accepted\tAbbreviation with periods accepted\nZ\tZ\n",
                    {"\"Abbreviation without periods accepted\""}},
        FailureCase{"headers are not trimmed",
                    "Full name accepted \tAbbreviation with periods accepted\t"
                    "Abbreviation without periods accepted\n",
                    {"\"Full name accepted\""}},
        FailureCase{"row without its first cell",
                    kHeader + "Zootaxa\n\tJ. Zool.\tJ Zool\n",
                    {"line 3", "\"Full name accepted\"", "missing"}},
        FailureCase{"N/A as the first cell",
                    kHeader + "N/A\tJ. Zool.\n",
                    {"line 2", "\"Full name accepted\""}},
        FailureCase{"first column is another one",
                    "Source\t" + kHeader + "pubmed\tZootaxa\n\tZookeys\n",
                    {"line 3", "\"Source\""}},
        FailureCase{"more cells than headers",
                    kHeader + "Zootaxa\n\tA\tB\tC\tD\n",
                    {"line 3", "more cells"}},
        // Every row would need a cell for every such column.
        FailureCase{"header column without a name",
                    "Source\t\t" + kHeader + "pubmed\t\tZootaxa\n",
                    {"column 2", "no name"}},
        FailureCase{"header ending with a tab",
                    kHeader.substr(0, kHeader.size() - 1) + "\t\nZootaxa\n",
                    {"column 4", "no name"}}),
    [](const auto& param_info) { return testing::case_name(param_info.param.what); });

// The parameterised tests are registered under "Cases/ListFailure", so plain tests may use the
// bare suite name without clashing with the fixture class.
TEST(ListFailure, MissingFileSaysHowToCreateIt) {
  ListFiles files;
  // The path is only put together and no file is written, so the folder exists but the list does
  // not.
  auto path = files.dir() / "Journal_abbreviations.csv";
  try {
    JournalMatcher matcher(path);
    FAIL() << "no failure";
  } catch (const JournalListError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path.string()));
    EXPECT_THAT(e.what(), HasSubstr("not found"));
    EXPECT_THAT(e.what(), HasSubstr("scripts/make-journal-list"));
  }
}

// The path exists but is a folder, so the message must say that it cannot be read, not that it was
// not found.
TEST(ListFailure, FolderCannotBeRead) {
  ListFiles files;
  try {
    JournalMatcher matcher(files.dir());
    FAIL() << "no failure";
  } catch (const JournalListError& e) {
    EXPECT_THAT(e.what(), HasSubstr(files.dir().string()));
    EXPECT_THAT(e.what(), HasSubstr("cannot be read"));
  }
}

// Memory held by the heap, in bytes.
std::size_t heap_in_use() {
  // The two fields add up to the whole use: uordblks counts the bytes handed out from the arenas,
  // and hblkhd those of large blocks that malloc maps on their own.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A list is held row by row with its three name columns only, and rows with
// nothing in them are not held at all, so that a file of many columns and
// many empty lines (a few bytes each) does not need memory for every column
// of every line.
TEST(ListSize, ManyColumnsAndEmptyLinesTakeMemoryInProportionToTheFile) {
  // The file has about 17,000 bytes, so the limit below is about 1.7 million. A cell for every
  // column of every row would make 4 million cells, which breaks the limit even at one byte each.
  constexpr std::size_t kColumns = 2000, kRows = 2000, kEmptyLines = 2000;
  // Drops the header's line break so that the further columns land on the same line.
  std::string file = kHeader.substr(0, kHeader.size() - 1);
  for (std::size_t c = 0; c < kColumns; ++c) file += "\tc" + std::to_string(c);
  file += "\n";
  // A row may have fewer cells than the header; the one cell here is the full name, so the row is
  // valid.
  for (std::size_t r = 0; r < kRows; ++r) file += "x\n";
  file += std::string(kEmptyLines, '\n');
  ListFiles files;
  const auto path = files.write("wide.tsv", file);

  // Measured after the text and the file are made, so that the difference is what load leaves
  // allocated. The list must still be alive at the second reading.
  const std::size_t before = heap_in_use();
  const auto list = journal_list::load(path);
  const std::size_t held = heap_in_use() - before;
  // The width counts all columns of the header, although a row holds only its three name cells.
  EXPECT_EQ(list.width(), kColumns + 3);
  EXPECT_EQ(list.row_count(), kRows) << "every empty line was stored as a row";
  // Strings are already allocated at this point, so a reading of 0 means that the figures cannot
  // be used. The checks on width and row count have run by then.
  if (before == 0) GTEST_SKIP() << "the heap does not report its use here";
  EXPECT_LT(held, 100 * file.size())
      << "the list holds " << held << " bytes for a file of " << file.size();
}

// Line numbers in messages count the empty lines that are not kept.
TEST(ListSize, LineNumbersCountTheSkippedEmptyLines) {
  std::string file = kHeader.substr(0, kHeader.size() - 1);
  for (int c = 0; c < 50; ++c) file += "\tc" + std::to_string(c);
  file += "\nZootaxa\n" + std::string(50, '\n') + "\tJ. Zool.\tJ Zool\n";
  ListFiles files;
  try {
    JournalMatcher matcher(files.write("wide.tsv", file));
    FAIL() << "a row without its first cell was taken";
  } catch (const JournalListError& e) {
    EXPECT_THAT(e.what(), HasSubstr("line 53"));
  }
}

// The program's own list is the resource Journal_abbreviations.csv.
TEST(ListResource, DefaultListIsTheResource) {
  // The resource folder is a setting shared by the whole process. The old value is read when this
  // object is made and put back by the destructor, also when the test ends early, so that later
  // tests find their resources again.
  struct Restore {
    std::filesystem::path dir = resource_dir();
    ~Restore() { set_resource_dir(dir); }
  } restore;
  ListFiles files;
  set_resource_dir(files.dir());
  // The inner catch checks the message and throws the exception on, so that EXPECT_THROW can still
  // check its type. If nothing is thrown, the outer macro reports it.
  EXPECT_THROW(
      {
        try {
          JournalMatcher matcher;
        } catch (const JournalListError& e) {
          EXPECT_THAT(e.what(), HasSubstr((files.dir() / "Journal_abbreviations.csv").string()));
          EXPECT_THAT(e.what(), HasSubstr("scripts/make-journal-list"));
          throw;
        }
      },
      JournalListError);
  // write_rows uses the very file name that the default constructor looks for, so the same call
  // that failed above now succeeds.
  files.write_rows("Zootaxa\n");
  JournalMatcher matcher;
  EXPECT_EQ(matcher.table().size(), 1u);
}

}  // namespace
}  // namespace bramblet
