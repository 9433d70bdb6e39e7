// Reading plain-text lists and writing their formatted lines.
#include "references/plain_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/test_data.hpp"
#include "fake_journals.hpp"
#include "options/option_names.hpp"
#include "references/drivers.hpp"
#include "support/diagnostics.hpp"
#include "text/line_reader.hpp"
#include "text/text_utils.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

namespace fs = std::filesystem;

// The dotted form in the first entry is how kLineA writes its journal, and the full form is what
// kLineAFormatted expects, so the entry and those two constants must change together.
const testing::FakeJournals& journals() {
  static const testing::FakeJournals j({
      {U"Journal of Biological Chemistry", U"J. Biol. Chem.", U"J Biol Chem", U"J.Biol.Chem."},
      {U"Journal of Zoology", U"J. Zool.", U"J Zool", U"J.Zool."},
  });
  return j;
}

constexpr const char* kLineA =
    "Smith, J.K., Jones, A.B. & Brown, C. (1998) A study of lizards in the desert. J. Biol. Chem. "
    "12: 100-110.";
// Differs from kLineA in the "&" that becomes a comma, the colon after the year, the full journal
// name, the missing space before the pages and the missing final full stop. A test that finds this
// text therefore knows the line was formatted and not passed through.
constexpr const char* kLineAFormatted =
    "Smith, J.K., Jones, A.B., Brown, C. (1998): A study of lizards in the desert. Journal of "
    "Biological Chemistry 12:100-110";

// Everything the reader delivers, as text: "R:" and the reference's text, or
// "U:" and the unrecognised line.
std::vector<std::string> items_of(const std::string& input) {
  std::istringstream in(input);
  // The reader takes its lines from the stream as items are asked for, so the stream must stay
  // alive as long as the reader is used.
  ReferenceReader reader = txt_to_references(in, &journals());
  std::vector<std::string> items;
  // An empty result marks the end of the input and ends the loop.
  while (auto item = reader.next()) {
    // A reference with an attached DOI gives one string with a line break in it, the reference's
    // line and then the DOI's.
    if (auto* r = std::get_if<Reference>(&*item))
      items.push_back("R:" + to_utf8(r->unparsed));
    else
      items.push_back("U:" + to_utf8(std::get<UnrecognisedLine>(*item).text));
  }
  return items;
}

// Runs reading, parsing and formatting in one call and returns what was written. With the default
// null lookup no DOI is searched for.
std::string one_step(const std::string& input, const OptionsDict& options = default_options(),
                     DoiLookup* doi = nullptr) {
  std::istringstream in(input);
  std::ostringstream out;
  process_reference_file(in, OutputTarget{out}, options, &journals(), doi);
  return out.str();
}

// Starts from the defaults and applies the "Name=value" texts in the order given, so a test names
// just the options it changes.
OptionsDict options_with(std::initializer_list<const char*> assignments) {
  auto options = default_options();
  for (const char* a : assignments) apply_assignment(options, a);
  return options;
}

// Lines of the reading-order cases: two references, two other lines and DOI-only lines.
const std::string kR1 = "Smith, J. (2001). Title of paper. J Zool, 12: 1-5.";
const std::string kR2 =
    "1. Smith J, Jones K and Brown L. Frogs of the world. J Zool 12: 100-105 (2001).";
const std::string kU1 = "Notes one";
const std::string kU2 = "Notes two";
// DOI-only lines differ in their last digit, so the expected items show which of them was attached
// and which came out alone.
const std::string kD1 = "doi:10.1/d1";
const std::string kD2 = "doi:10.1/d2";
const std::string kD3 = "doi:10.1/d3";

struct OrderCase {
  const char* name;
  std::vector<std::string> lines;
  // Holds fewer entries than the input has lines when a DOI is attached or a line is blank.
  std::vector<std::string> items;  // as items_of gives them
};

class PlainListOrder : public ::testing::TestWithParam<OrderCase> {};

// In MixedList eight lines become six items: the first DOI joins the reference right before it,
// the blank line vanishes, and the last two DOIs follow an unrecognised line and so come out as
// unrecognised themselves.
TEST_P(PlainListOrder, DeliversItemsInInputOrder) {
  std::string input;
  for (const auto& line : GetParam().lines) input += line + "\n";
  EXPECT_EQ(items_of(input), GetParam().items);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainListOrder,
    ::testing::Values(
        OrderCase{"MixedList",
                  {kR1, kD1, kU1, kR2, kU2, kD2, "", kD3},
                  {"R:" + kR1 + "\n" + kD1, "U:" + kU1, "R:" + kR2, "U:" + kU2, "U:" + kD2,
                   "U:" + kD3}},
        OrderCase{"HeadingBetweenReferences",
                  {kR1, kU1, kR2},
                  {"R:" + kR1, "U:" + kU1, "R:" + kR2}},
        OrderCase{"UnrecognisedLastLineAfterReference", {kR1, kU1}, {"R:" + kR1, "U:" + kU1}},
        OrderCase{"ReferenceAfterUnrecognisedLines",
                  {kU1, kU2, kR1},
                  {"U:" + kU1, "U:" + kU2, "R:" + kR1}},
        OrderCase{"DoiAcrossBlankLines",
                  {kR1, "", " \t", kD1, kU1},
                  {"R:" + kR1 + "\n" + kD1, "U:" + kU1}},
        OrderCase{"DoiAfterUnrecognisedLine",
                  {kR1, kU1, kD1},
                  {"R:" + kR1, "U:" + kU1, "U:" + kD1}},
        OrderCase{"DoiFirst", {kD1, kR1}, {"U:" + kD1, "R:" + kR1}},
        OrderCase{"SecondDoiOfAReference",
                  {kR1, kD1, kD2, kR2},
                  {"R:" + kR1 + "\n" + kD1, "U:" + kD2, "R:" + kR2}},
        OrderCase{"DoiAttachesToTheLaterOfTwoReferences",
                  {kR1, kR2, kD1},
                  {"R:" + kR1, "R:" + kR2 + "\n" + kD1}}),
    [](const ::testing::TestParamInfo<OrderCase>& param_info) { return param_info.param.name; });
// clang-format on

TEST(PlainListReading, AttachedDoiIsTheDoiSpanWithItsLineBreak) {
  // The line's own DOI is kept as text in no span; the attached one takes the span.
  const std::string line = "Smith, J. (2001). Title of paper. J Zool, 12: 1-5. doi:10.1/own";
  std::istringstream in(line + "\ndoi:10.1/next\n");
  ReferenceReader reader = txt_to_references(in, &journals());
  auto item = reader.next();
  ASSERT_TRUE(item && std::holds_alternative<Reference>(*item));
  const Reference& r = std::get<Reference>(*item);
  // Spans count code points, so the length is taken after decoding and not from the byte string.
  const std::size_t n = from_utf8(line).size();
  // 14 is the line break plus the 13 characters of "doi:10.1/next"; the span starts right at the
  // end of the original line.
  EXPECT_EQ(r.doi, (Span{n, n + 14}));
  EXPECT_EQ(r.unparsed.substr(n), U"\ndoi:10.1/next");
  // The DOI line was used up by the reference and must not come out a second time as an item of
  // its own.
  EXPECT_FALSE(reader.next());
}

// A reference is settled once the next line has been looked at, since that line may be its DOI. An
// unrecognised line is settled by itself, so its item must come out without waiting for more
// input. The stream's read position shows how far the reader has gone.
TEST(PlainListReading, ReadsNoFurtherThanTheLineThatSettlesAnItem) {
  const std::string first = "Smith, J. (2001). Title of paper. J Zool, 12: 1-5.\ndoi:10.1/d1\n";
  std::istringstream in(first + "Notes\nMore notes\n");
  ReferenceReader reader = txt_to_references(in, nullptr);
  ASSERT_TRUE(reader.next());
  // Both the reference and its DOI line have been read by now, but nothing of "Notes", because a
  // reference takes one attached DOI at most.
  EXPECT_EQ(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in),
            static_cast<std::streamoff>(first.size()));
  ASSERT_TRUE(reader.next());  // "Notes" comes out before "More notes" is read
  // The 6 bytes are "Notes" and its line end.
  EXPECT_EQ(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in),
            static_cast<std::streamoff>(first.size() + 6));
}

// A byte-order mark goes just at the very start, trailing white space goes entirely, and leading
// white space shrinks to one space instead of vanishing. Runs of white space become one space,
// which is then dropped before punctuation. A lone tab or em space is no run and stays, so "a\t."
// is kept while "b \t:" becomes "b:".
TEST(PlainListReading, PreparesLines) {
  struct Case {
    std::u32string raw, prepared;
  };
  // clang-format off
  const Case cases[] = {
      {U"\uFEFFnote", U"note"},
      {U"a\uFEFFb", U"a\uFEFFb"},
      {U"note \t\u00A0", U"note"},
      {U"   note", U" note"},
      {U"a  \t b , c", U"a b, c"},
      {U" \t ", U""},
      {U"\uFEFF", U""},
      {U"a\u00A0. b\u202F, c ;", U"a. b, c;"},
      {U"a\t. b \t: c\u2003d", U"a\t. b: c\u2003d"},
      {U"a\u2003\u00A0b", U"a b"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.raw));
    EXPECT_EQ(prepare_line(c.raw), c.prepared) << to_utf8(c.raw);
  }
}

// Checks the preparation against the two general text functions on real lines, so a change to
// either side that shifts one character shows up here.
TEST(PlainListReading, PreparesRealLinesAsTheTextCoreNormalisesThem) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  for (const char* name : {"core.txt", "gold.txt", "good.txt", "ugly.txt", "bad.txt"}) {
    std::ifstream file(data / "references" / name, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
      const std::u32string raw = from_utf8(line);
      // ASSERT ends the test at the first line that differs, and the message carries that line's
      // raw text.
      ASSERT_EQ(prepare_line(raw), normalize_space(trim_end(raw))) << line;
    }
  }
}

// The journal list is null throughout, so the kind of a line has to come out right without any
// known journal names. A DOI-only line may start with "doi:" or with the resolver's address.
TEST(PlainListReading, ClassifiesLines) {
  EXPECT_TRUE(std::holds_alternative<DoiLine>(parse_line(U"doi:10.1/x", nullptr)));
  EXPECT_TRUE(std::holds_alternative<DoiLine>(parse_line(U"https://doi.org/10.1/x", nullptr)));
  // A DOI that does not start the line makes no DOI-only line.
  EXPECT_TRUE(std::holds_alternative<NotAReference>(parse_line(U"see doi:10.1/x", nullptr)));
  EXPECT_TRUE(std::holds_alternative<NotAReference>(parse_line(U"Notes on sources", nullptr)));
  EXPECT_TRUE(std::holds_alternative<Reference>(parse_line(from_utf8(kLineA), nullptr)));
}

TEST(PlainListWriting, WritesFormattedAndMarkedLines) {
  // Line ends of every kind, a byte-order mark, an invalid byte, blank lines
  // and a last line without a line end.
  const std::string input = std::string("\xEF\xBB\xBF") + kLineA +
                            "\r\n   note\r\rbad \xFF byte\n" + " \t \ndoi:10.1/x\n" + kLineA;
  // The leading spaces of "   note" shrink to one, which after the mark "* " gives two spaces. The
  // invalid byte comes out as U+FFFD. The blank lines, including the one between the two carriage
  // returns, leave no trace, and the last line gets a line end it did not have in the input.
  EXPECT_EQ(one_step(input), std::string(kLineAFormatted) + "\n*  note\n" +
                                 "* bad \xEF\xBF\xBD byte\n* doi:10.1/x\n" + kLineAFormatted +
                                 "\n");
}

// Blank lines are dropped and not marked, so an input made of nothing else gives no output, not
// even a line end.
TEST(PlainListWriting, EmptyInputsGiveEmptyOutput) {
  EXPECT_EQ(one_step(""), "");
  EXPECT_EQ(one_step("\n \n\t\r\n"), "");
}

TEST(PlainListWriting, DoiLinesWithoutAReference) {
  EXPECT_EQ(one_step("doi:10.1/first\n"), "* doi:10.1/first\n");
  // The attached DOI goes on a line of its own below the reference, without a mark. The second one
  // finds the reference already taken and is passed through with "* ".
  EXPECT_EQ(one_step(std::string(kLineA) + "\ndoi:10.1/a\ndoi:10.1/b\n"),
            std::string(kLineAFormatted) + "\ndoi:10.1/a\n* doi:10.1/b\n");
}

// A line's place in the order test: "R" for a reference, "U:" and the text
// for a line passed through, nothing for a DOI-only line (attached or passed
// through, it moves nothing else).
std::optional<std::string> order_key(std::u32string_view prepared) {
  // Parsed without a journal list, as in the run whose output is compared, so that both sides
  // judge a line by the same knowledge.
  const ParsedLine parsed = parse_line(prepared, nullptr);
  if (std::holds_alternative<DoiLine>(parsed)) return std::nullopt;
  if (std::holds_alternative<Reference>(parsed)) return "R";
  // The prepared text is used and not the raw line, because that is what the output holds after
  // its mark.
  return "U:" + to_utf8(prepared);
}

// Builds two sequences of keys for each list, one by parsing the input lines directly and one from
// the written output, and requires them to be equal. References count just as "R", since
// formatting changes their text.
TEST(PlainListWriting, RealListsKeepTheirOrder) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  std::ostringstream diagnostics;  // the parser's trace of real lines
  set_diagnostic_stream(diagnostics);
  for (const auto& entry : fs::directory_iterator(data / "references")) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream file(entry.path(), std::ios::binary);
    // The whole file is kept in memory because it is read twice, first line by line and then by
    // the process under test.
    const std::string input((std::istreambuf_iterator<char>(file)), {});

    std::vector<std::string> read, written;
    std::istringstream in(input);
    LineReader lines(in);
    for (std::u32string raw; lines.next(raw);)
      if (const std::u32string prepared = prepare_line(raw); !prepared.empty())
        if (auto key = order_key(prepared)) read.push_back(*key);

    std::istringstream again(input);
    std::ostringstream out;
    process_reference_file(again, OutputTarget{out}, default_options(), nullptr, nullptr);
    std::istringstream output(out.str());
    for (std::string line; std::getline(output, line);) {
      // The mark is two characters long, and what follows it is the prepared line, ready to
      // compare with the key from the input.
      if (line.starts_with("* "))
        written.push_back("U:" + line.substr(2));
      else if (!std::holds_alternative<DoiLine>(parse_line(from_utf8(line), nullptr)))
        written.push_back("R");  // a formatted reference, not the line of its attached DOI
    }

    // Keeps the comparison from passing on nearly empty sequences. It holds for each file in turn,
    // so a .txt file with 100 references or fewer in this directory fails the test.
    ASSERT_GT(std::count(read.begin(), read.end(), "R"), 100);
    // With both ends given, the search stops at the first difference or where the shorter sequence
    // ends. Both iterators must therefore be at their ends; a lost last item leaves r short of its
    // end.
    const auto [r, w] = std::mismatch(read.begin(), read.end(), written.begin(), written.end());
    EXPECT_TRUE(r == read.end() && w == written.end())
        << "item " << (r - read.begin()) << ": read " << (r == read.end() ? "nothing" : *r)
        << ", written " << (w == written.end() ? "nothing" : *w);
  }
  // The local stream is about to be destroyed, so the diagnostics are pointed back at standard
  // output.
  set_diagnostic_stream(std::cout);
}

// Removing the attached DOI must take its line break along, or a blank line would follow the
// reference. The DOI within the line lies in no span once another is attached, so it stays as
// plain text.
TEST(PlainListWriting, RemovedAttachedDoiKeepsTheReferenceOnOneLine) {
  const std::string line = "Smith, J. (2001). Title of paper. J Zool, 12: 1-5. doi:10.1/own";
  EXPECT_EQ(one_step(line + "\ndoi:10.1/next\n", options_with({"RemoveDoi=true"})),
            "Smith, J. (2001): Title of paper. Journal of Zoology 12:1-5 doi:10.1/own\n");
}

// Lookups that fail from the second call on, as a network failure would.
class FailingLookup : public DoiLookup {
 public:
  // Ignores the title: the first call succeeds whatever it is asked, and each later one throws.
  std::optional<std::u32string> doi_from_title(std::u32string_view, bool) override {
    if (++calls_ > 1) throw std::runtime_error("network down");
    return U"doi:10.9/found";
  }

 private:
  // Counts over the life of the object, so each test needs a fresh one.
  int calls_ = 0;
};

// The first reference uses up the successful lookup, the note needs none, and the second reference
// fails. The file must then hold the first two lines, complete with their line ends, and nothing
// of the reference that failed.
TEST(PlainListWriting, FailureKeepsTheLinesWrittenBeforeIt) {
  const auto dir = fs::path(::testing::TempDir()) / "plain_list_failure";
  fs::create_directories(dir);
  std::istringstream in(std::string(kLineA) + "\nNotes\n" + kLineA + "\n" + kLineA + "\n");
  FailingLookup doi;
  EXPECT_THROW(
      process_reference_file(in, dir, options_with({"CrossrefAPI=Exact"}), &journals(), &doi),
      std::runtime_error);
  std::ifstream file(dir / kOutputFileName, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, std::string(kLineAFormatted) + " doi:10.9/found\n* Notes\n");
}

// An input that cannot be read at all.
class BrokenInput : public std::streambuf {
 protected:
  // The buffer never sets up any characters to read, so the very first read lands here and throws.
  int_type underflow() override { throw std::runtime_error("unreadable"); }
};

TEST(PlainListWriting, ReplacesTheOutputFileBeforeReading) {
  const auto dir = fs::path(::testing::TempDir()) / "plain_list_replace";
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the process starts.
  std::ofstream(dir / kOutputFileName) << "old result\n";
  BrokenInput broken;
  std::istream in(&broken);
  EXPECT_THROW(process_reference_file(in, dir, default_options(), nullptr, nullptr),
               std::runtime_error);
  // Size 0 shows that the file was emptied before the first read failed; an old result is not left
  // behind to be taken for the new one.
  EXPECT_EQ(fs::file_size(dir / kOutputFileName), 0u);
}

// Records what had been written each time the stream was flushed.
class FlushRecorder : public std::stringbuf {
 public:
  // Each entry is the full text up to that flush and not just the part added since the one before.
  std::vector<std::string> flushed;

 protected:
  // Called when the stream over this buffer is flushed. The snapshot is taken first, and the base
  // class then does its usual work.
  int sync() override {
    flushed.push_back(str());
    return std::stringbuf::sync();
  }
};

TEST(PlainListWriting, FlushesEveryLineWhenTheTargetAsks) {
  FlushRecorder recorder;
  std::ostream out(&recorder);
  std::istringstream in("Notes\n\nMore\n" + std::string(kLineA) + "\n");
  // The second member of the target asks for a flush after each line; the output is otherwise the
  // same.
  process_reference_file(in, OutputTarget{out, true}, default_options(), &journals(), nullptr);
  const std::string all = "* Notes\n* More\n" + std::string(kLineAFormatted) + "\n";
  EXPECT_EQ(recorder.str(), all);
  // More flushes at the end are allowed, but the first three must exist before they are indexed.
  // The second already holds "More", so the blank line between the notes causes no flush of its
  // own.
  ASSERT_GE(recorder.flushed.size(), 3u);
  EXPECT_EQ(recorder.flushed[0], "* Notes\n");
  EXPECT_EQ(recorder.flushed[1], "* Notes\n* More\n");
  EXPECT_EQ(recorder.flushed[2], all);
}

}  // namespace
}  // namespace bramblet
