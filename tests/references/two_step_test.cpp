// The bracketed form: writing it, reading it back, and the two-step drivers.
#include "references/two_step.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "common/test_data.hpp"
#include "fake_journals.hpp"
#include "journals/journal_matcher.hpp"
#include "options/option_names.hpp"
#include "references/plain_list.hpp"
#include "support/diagnostics.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// The list is built on the first call and lives until the program ends, so &journals() is the same
// valid pointer wherever the helpers below use it as their default matcher. It knows just two
// journals; a test line naming another one has no journal to find.
const testing::FakeJournals& journals() {
  static const testing::FakeJournals j({
      {U"Zootaxa", U"Zootaxa", U"Zootaxa", U"Zootaxa"},
      {U"Journal of Zoology", U"J. Zool.", U"J Zool", U"J.Zool."},
  });
  return j;
}

// Reference text with a numbering, authors, a medial year, an article, a journal, a volume and
// pages, but no DOI. The span numbers in ReadsThePartsBack are offsets into this exact string, so
// changing one character here shifts them.
constexpr std::u32string_view kFrogs =
    U"1. Smith J, Jones K. (2001) A study of frogs. Zootaxa 12: 100-105.";
// The same text in bracketed form. Taking out the brackets and the tail gives kFrogs again, since
// spaces that belong to no part stay between the braces. The tail has ten flags, for numbering,
// authors, year, article, journal separator, journal, volume separator, volume, pages and DOI,
// then a letter for the year position. Nine bracket pairs match nine ones; the last flag is 0
// because there is no DOI. The empty {} is a volume separator of length zero, which still counts
// as a part.
constexpr std::u32string_view kFrogsForm =
    U"{1. }{Smith J, Jones K.} {(2001)} {A study of frogs}{. }{Zootaxa} {}{12:}{ 100-105.}"
    U"1111111110m";

// Throws when the line does not parse, so a bad test line fails its test with the text in the
// message instead of dereferencing an empty result. Passing nullptr as matcher parses without a
// journal list.
Reference parsed(std::u32string_view line, const JournalFinder* matcher = &journals()) {
  auto r = Reference::parse(line, matcher);
  if (!r) throw std::runtime_error("not a reference: " + to_utf8(line));
  return *r;
}

// Runs step one in memory. It takes no options of its own because the form holds the source text
// and its parts, not formatted output.
std::string first_step(const std::string& input, const JournalFinder* matcher = &journals()) {
  std::istringstream in(input);
  std::ostringstream out;
  txt_first_step(in, OutputTarget{out}, default_options(), matcher);
  return out.str();
}

// Runs step two on the output of first_step, or on a form written by hand. The options given here
// decide how the result is formatted.
std::string second_step(const std::string& input, const OptionsDict& options = default_options(),
                        const JournalFinder* matcher = &journals()) {
  std::istringstream in(input);
  std::ostringstream out;
  txt_second_step(in, OutputTarget{out}, options, matcher, nullptr);
  return out.str();
}

// Formats the input directly, without the bracketed form between. Its output is the yardstick:
// second_step(first_step(x)) has to equal one_step(x).
std::string one_step(const std::string& input, const OptionsDict& options = default_options(),
                     const JournalFinder* matcher = &journals()) {
  std::istringstream in(input);
  std::ostringstream out;
  process_reference_file(in, OutputTarget{out}, options, matcher, nullptr);
  return out.str();
}

TEST(BracketedForm, WritesEveryPartInBraces) {
  EXPECT_EQ(to_utf8(serialize(parsed(kFrogs))), to_utf8(kFrogsForm));
  // Without a journal list the journal and volume stay in the article.
  EXPECT_EQ(to_utf8(serialize(parsed(kFrogs, nullptr))),
            "{1. }{Smith J, Jones K.} {(2001)} {A study of frogs. Zootaxa 12:}{ 100-105.}"
            "1111000010m");
  // A terminal year is flagged ninth, and the letter says so.
  EXPECT_EQ(to_utf8(serialize(parsed(
                U"Smith J, Jones K and Brown L. Frogs of the world. J Zool 12: 100-105 (2001)."))),
            "{Smith J, Jones K and Brown L.} {Frogs of the world}{. }{J Zool} {}{12:}{ 100-105} "
            "{(2001).}0111111110t");
}

TEST(BracketedForm, ReadsThePartsBack) {
  // The matcher is needed for reading too: the form marks where the journal stands but does not
  // say which journal it is, and the last check compares that as well.
  const Reference r = deserialize(kFrogsForm, kFormBrackets, &journals());
  EXPECT_EQ(r.unparsed, kFrogs);
  // Spans are half-open offsets into the text without brackets. The numbering takes 0 to 3, the
  // authors 3 to 20, and the space at 20 belongs to no part, so the year starts at 21.
  EXPECT_EQ(r.numbering, (Span{0, 3}));
  EXPECT_EQ(r.authors.span, (Span{3, 20}));
  EXPECT_EQ(r.year.span, (Span{21, 27}));
  EXPECT_EQ(r.year.position, YearPosition::Medial);
  EXPECT_EQ(r.article, (Span{28, 44}));
  EXPECT_EQ(r.journal_separator, (Span{44, 46}));
  ASSERT_TRUE(r.journal);
  EXPECT_EQ(r.journal->span, (Span{46, 53}));
  // Flagged as present though empty: start and end are both 54, right where the volume begins.
  EXPECT_EQ(r.volume_separator, (Span{54, 54}));
  EXPECT_EQ(r.volume->span, (Span{54, 57}));
  EXPECT_EQ(r.page_range->span, (Span{57, 66}));
  EXPECT_FALSE(r.doi);
  // Every value read from the spans is the one the parser found.
  EXPECT_EQ(r, parsed(kFrogs));
}

TEST(BracketedForm, RoundTripsRecordsOfEveryShape) {
  const std::u32string lines[] = {
      U"Smith J, Jones K and Brown L. Frogs of the world. J Zool 12: 100-105 (2001).",
      U"Smith, J. (2001). Title of paper. J Zool, 12: 1-5. doi:10.1/x",
      U"Smith J, Jones K. (2001) A study of frogs. Zootaxa 1234(12): 1\u201330. doi: 10.1/y",
      U"Smith J. A study of frogs. Zootaxa vol. 12 iss. 3, pp. 1-30 (2001a).",
      U"Smith, J.K., et al. (1998) A study of lizards. Zootaxa 12 (34) 100-110",
      U" Smith J (2001) Title of a paper",
      U"Griffith, T. (13 September 1985). Faculty condos near completion. Zootaxa 69: 1-2.",
      U"Department of the Navy (DON). 2006. Draft addendum to the memorandums.",
      U"UNHCR, 2014. Report of the Special Rapporteur. Geneva.",
      U"Smith, J. R., Jr., & Beck, R. E., Jr. (2001). Title of it. Zootaxa, 12, 1-10.",
      U"Hartner, Marcus (forthcoming). Images of home and of migration.",
      U"W. Landi and B. G. Ryder. Aliasing with pointers. Rutgers University, May 31, 1990.",
      U"Smith J, Jones K. A study of lizards. Zootaxa. 2010 Dec 3;12(3):100-110.",
      U"Sweetman, P.W. The Pennycock Site. Archaeologist, Vol. 28 (2), p. 94, (August, 1958).",
  };
  // Comparing whole references covers the values derived from the spans as well as the spans. The
  // same matcher serves both sides, so a journal found by the parser can be found again.
  for (const auto& line : lines) {
    const Reference r = parsed(line);
    EXPECT_EQ(deserialize(serialize(r), kFormBrackets, &journals()), r) << to_utf8(line);
  }
  // A DOI attached from the next line keeps its line break inside the form.
  const Reference attached = parsed(kFrogs).append_doi(U"\ndoi:10.1/z");
  // All ten parts are present now, so the tail is ten ones. The line break sits inside the last
  // bracket pair, which spreads one form over two lines.
  const std::u32string form = serialize(attached);
  EXPECT_NE(form.find(U"{\ndoi:10.1/z}1111111111m"), std::u32string::npos);
  EXPECT_EQ(deserialize(form, kFormBrackets, &journals()), attached);
}

// One line of text and the exact form expected for it. The name becomes part of the test's name,
// so it may hold only letters and digits.
struct EscapeCase {
  const char* name;
  std::u32string line, form;
};

class BracketedFormEscapes : public ::testing::TestWithParam<EscapeCase> {};

// The cases pin down when a backslash is doubled: before a brace, before another backslash, or at
// the end of a part, where it would otherwise escape the closing bracket. Before a letter it stays
// single. So \{ is written as \\\{, the doubled backslash followed by the escaped brace, and \\f
// becomes \\\f, because only the first of the two stands before a backslash.
TEST_P(BracketedFormEscapes, WritesTheTextSoThatItReadsBack) {
  const Reference r = parsed(GetParam().line);
  const std::u32string form = serialize(r);
  EXPECT_EQ(to_utf8(form), to_utf8(GetParam().form));
  EXPECT_EQ(deserialize(form, kFormBrackets, &journals()), r);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, BracketedFormEscapes,
    ::testing::Values(
        EscapeCase{"PlainText", std::u32string(kFrogs), std::u32string(kFrogsForm)},
        EscapeCase{"Braces",
                   UR"(Smith J, Jones K. (2001) A study of {frogs} in ponds. Zootaxa 12: 100-105.)",
                   UR"({Smith J, Jones K.} {(2001)} {A study of \{frogs\} in ponds}{. }{Zootaxa} {}{12:}{ 100-105.}0111111110m)"},
        EscapeCase{"BackslashBeforeALetter",
                   UR"(Smith J, Jones K. (2001) A \study of frogs. Zootaxa 12: 100-105.)",
                   UR"({Smith J, Jones K.} {(2001)} {A \study of frogs}{. }{Zootaxa} {}{12:}{ 100-105.}0111111110m)"},
        EscapeCase{"BackslashBeforeABrace",
                   UR"(Smith J, Jones K. (2001) A study of \{frogs} in ponds. Zootaxa 12: 100-105.)",
                   UR"({Smith J, Jones K.} {(2001)} {A study of \\\{frogs\} in ponds}{. }{Zootaxa} {}{12:}{ 100-105.}0111111110m)"},
        EscapeCase{"TwoBackslashes",
                   UR"(Smith J, Jones K. (2001) A study of \\frogs. Zootaxa 12: 100-105.)",
                   UR"({Smith J, Jones K.} {(2001)} {A study of \\\frogs}{. }{Zootaxa} {}{12:}{ 100-105.}0111111110m)"},
        EscapeCase{"BackslashEndsAPart",
                   UR"(Smith J, Jones K. (2001) A study of frogs. Zootaxa 12: 100-105. doi:10.1/x\)",
                   UR"({Smith J, Jones K.} {(2001)} {A study of frogs}{. }{Zootaxa} {}{12:}{ 100-105.} {doi:10.1/x\\}0111111111m)"}),
    [](const ::testing::TestParamInfo<EscapeCase>& param_info) { return param_info.param.name; });
// clang-format on

TEST(BracketedForm, TellsAnOpeningBracketFromABraceOfTheText) {
  // The number of backslashes before the final brace decides. None or an even number leaves a real
  // bracket, as two backslashes read as one literal backslash; an odd number escapes the brace and
  // makes it text. Backslashes elsewhere in the line do not matter.
  EXPECT_TRUE(ends_with_open_bracket(U"{"));
  EXPECT_TRUE(ends_with_open_bracket(U"{a} {"));
  EXPECT_TRUE(ends_with_open_bracket(U"{a\\\\} {"));
  EXPECT_TRUE(ends_with_open_bracket(U"{a} \\\\{"));
  EXPECT_FALSE(ends_with_open_bracket(U"{a} \\{"));
  EXPECT_FALSE(ends_with_open_bracket(U"{a}0111000000m"));
  EXPECT_FALSE(ends_with_open_bracket(U""));
}

TEST(BracketedForm, JournalIsIdentifiedAgainByTheMatcherOfStepTwo) {
  // Without a matcher the journal part keeps its span, but the inner journal stays empty. The form
  // alone carries the position, never the identity.
  const Reference r = deserialize(kFrogsForm, kFormBrackets, nullptr);
  ASSERT_TRUE(r.journal);
  EXPECT_FALSE(r.journal->journal);
  EXPECT_EQ(r.journal->span, (Span{46, 53}));
}

TEST(BracketedForm, ExtractsTheFirstBracketPair) {
  // Only the first pair is removed and {e} stays. The span counts in the text after removal: "bc"
  // stands at 1 to 3 in "abcd{e}".
  auto slice = extract_slice(U"a{bc}d{e}", kFormBrackets);
  ASSERT_TRUE(slice);
  EXPECT_EQ(slice->text, U"abcd{e}");
  EXPECT_EQ(slice->span, (Span{1, 3}));
  // An empty pair is still a pair, giving an empty span at the place where it stood.
  slice = extract_slice(U"{}x", kFormBrackets);
  ASSERT_TRUE(slice);
  EXPECT_EQ(slice->text, U"x");
  EXPECT_EQ(slice->span, (Span{0, 0}));
  // In turn: no bracket, an opening one that is never closed, a closing one before the opening
  // one, and a nested pair.
  for (std::u32string_view bad : {U"abc", U"a{bc", U"a}b{c", U"{a{b}}"})
    EXPECT_FALSE(extract_slice(bad, kFormBrackets)) << to_utf8(bad);
}

TEST(BracketedForm, RejectsLinesThatStepOneDoesNotWrite) {
  const std::u32string_view bad[] = {
      U"",
      U"Smith J (2001) Title 0111000000m",                            // no part at all
      U"{Smith J} {(2001)} {Title}0111100000m",                       // more flags than parts
      U"{Smith J} {(2001)} {Title}{. }0111000000m",                   // more parts than flags
      U"{Smith J} {Title}0101000000m",                                // year flag "0"
      U"{Smith J} {(ab)} {Title}0111000000m",                         // year without a digit
      U"{Smith J} {(2001)} {Title}{ 1 to 5}0111000010m",              // not a page range
      U"{Smith J} {(2001)} {Title}{. }{J Zool} {}{12 x}0111111100m",  // not a volume
      U"{Smith J} {(2001)} {Title}0111000000x",                       // no year-position letter
      U"{Smith J} {(2001)} {Title}01110000a0m",                       // a flag that is no flag
      U"{Smith J} {(2001)} {Title}111m",                              // too few flags
      U"Smith {J} {(2001)} {Title}0111000000m",                       // text before the first part
      U"{Smith {J}} {(2001)} {Title}0111000000m",                     // a brace inside a part
      U"}{Smith J} {(2001)} {Title}0111000000m",                      // a closing brace first
      U"{Smith, J., Jones} {(2001)} {Title}0111000000m",              // authors that cannot be read
      U"{Smith J} {(2001)} {Title\\}0111000000m",                     // an escaped closing brace
      U"\\{Smith J} {(2001)} {Title}0111000000m",                     // an escaped opening brace
  };
  // A line that is wrongly accepted is reported and the loop goes on, so one failure does not hide
  // the others. Only StepOrderViolated is caught; another exception type ends the test as a
  // failure.
  for (std::u32string_view line : bad) {
    try {
      // The 7 is an arbitrary line number. It has to come back both from line_number() and in the
      // message the user reads.
      deserialize(line, kFormBrackets, &journals(), 7);
      ADD_FAILURE() << "accepted: " << to_utf8(line);
    } catch (const StepOrderViolated& e) {
      EXPECT_EQ(e.line_number(), 7u);
      EXPECT_NE(std::string(e.what()).find("line 7"), std::string::npos) << e.what();
    }
  }
}

TEST(TwoSteps, StepOneWritesFormsAndMarkedLines) {
  // The DOI comes first, so there is no reference to attach it to and it is marked with "* " like
  // any other line that is no reference. The empty line at the end leaves nothing in the output.
  const std::string input = "doi:10.1/lonely\n" + to_utf8(kFrogs) + "\nNotes\n\n";
  EXPECT_EQ(first_step(input), "* doi:10.1/lonely\n" + to_utf8(kFrogsForm) + "\n* Notes\n");
}

TEST(TwoSteps, AttachedDoiTakesTwoLinesAndComesBack) {
  // Here the DOI directly follows a reference and is taken into its form, unlike the lonely one
  // above.
  const std::string input = to_utf8(kFrogs) + "\ndoi:10.1/x\nNotes\n";
  const std::string step1 = first_step(input);
  EXPECT_EQ(
      step1,
      "{1. }{Smith J, Jones K.} {(2001)} {A study of frogs}{. }{Zootaxa} {}{12:}{ 100-105.}{\n"
      "doi:10.1/x}1111111111m\n"
      "* Notes\n");
  // The first line of this form ends with an open bracket, so step two has to join it with the
  // next line before reading it. The result is compared with the direct route and then with
  // literal text, so an error shared by both routes also shows.
  EXPECT_EQ(second_step(step1), one_step(input));
  EXPECT_EQ(second_step(step1),
            "Smith, J, Jones, K. (2001): A study of frogs. Zootaxa 12:100-105\n"
            "doi:10.1/x\n* Notes\n");
}

TEST(TwoSteps, ReferenceWithBracesComesBack) {
  const std::string line = "Smith J (2001) A study {of} frogs. Zootaxa 12: 100-105.";
  // The braces of the text are escaped, so the count of real brackets still agrees with the flags.
  EXPECT_EQ(first_step(line + "\n"),
            "{Smith J} {(2001)} {A study \\{of\\} frogs}{. }{Zootaxa} {}{12:}{ 100-105.}"
            "0111111110m\n");
  // The second input adds a DOI line, so that escaped braces and a form over two lines are tested
  // together.
  for (const std::string& input : {line + "\n", line + "\ndoi:10.1/x\n"}) {
    SCOPED_TRACE(input);
    EXPECT_EQ(second_step(first_step(input)), one_step(input));
  }
}

TEST(TwoSteps, StepTwoCopiesMarkedLinesAndIgnoresTrailingSpace) {
  // The marker and the double space after it are kept; only the space at the end of the line goes.
  EXPECT_EQ(second_step("* Notes\n*  two spaces \n"), "* Notes\n*  two spaces\n");
  // Spaces, tabs and a carriage return after the year-position letter must not make the form
  // invalid.
  EXPECT_EQ(second_step(to_utf8(kFrogsForm) + " \t\r\n"), one_step(to_utf8(kFrogs)));
  // The options are those of step 2.
  EXPECT_EQ(second_step(to_utf8(kFrogsForm),
                        [] {
                          // Both settings change the result visibly: the default output drops "1.
                          // " and writes "(2001):", while this one keeps the number and writes
                          // "2001.".
                          auto o = default_options();
                          apply_assignment(o, "KeepNumbering=true");
                          apply_assignment(o, "YearFormat=Period");
                          return o;
                        }()),
            "1. Smith, J, Jones, K. 2001. A study of frogs. Zootaxa 12:100-105\n");
}

TEST(TwoSteps, StepTwoStopsAtTheFirstLineNotInTheForm) {
  const std::string form = to_utf8(kFrogsForm);
  const std::string attached = first_step(to_utf8(kFrogs) + "\ndoi:10.1/x\n");  // two lines
  const std::string formatted = one_step(to_utf8(kFrogs));
  std::istringstream in("* Notes\n" + attached + form + "\n" + formatted + form + "\n");
  std::ostringstream out;
  try {
    txt_second_step(in, OutputTarget{out}, default_options(), &journals(), nullptr);
    ADD_FAILURE() << "step 2 accepted a formatted line";
  } catch (const StepOrderViolated& e) {
    EXPECT_EQ(e.line_number(), 5u);
  }
  EXPECT_EQ(out.str(), "* Notes\n" + one_step(to_utf8(kFrogs) + "\ndoi:10.1/x\n") + formatted);
  // An empty line is no form either.
  EXPECT_THROW(second_step("* Notes\n\n"), StepOrderViolated);
}

// The lines of the shared reference lists, with a DOI line after every 50th line.
std::string real_list(const std::filesystem::path& data) {
  // The count runs on across the files instead of starting again in each, so every attached DOI
  // has its own number.
  std::string list, line;
  int count = 0;
  for (const char* name : {"core.txt", "gold.txt", "good.txt", "ugly.txt", "bad.txt"}) {
    std::ifstream file(data / "references" / name, std::ios::binary);
    while (std::getline(file, line)) {
      // The line break is added back even if the last line of a file has none, which keeps it from
      // running into the first line of the next file.
      list += line + "\n";
      // Whether such a DOI gets attached depends on the line before it: after a reference it joins
      // the form, after other text it becomes a marked line.
      if (++count % 50 == 0) list += "doi:10.1000/attached." + std::to_string(count) + "\n";
    }
  }
  return list;
}

// Keeps the parser's diagnostics about real lines out of the test log.
class QuietDiagnostics {
 public:
  // The stream must outlive its use as the target, so an object of this class has to stay in scope
  // while diagnostics may be written.
  QuietDiagnostics() { set_diagnostic_stream(sink_); }
  // Runs before sink_ is destroyed, so the diagnostics never point at a dead stream. It sets
  // std::cout rather than whatever stream was set before, so nesting two of these would end the
  // quiet early.
  ~QuietDiagnostics() { set_diagnostic_stream(std::cout); }

 private:
  std::ostringstream sink_;
};

TEST(TwoSteps, RealListsGiveTheSameResultInOneStepOrTwo) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  QuietDiagnostics quiet;
  const JournalMatcher matcher(data / "journals" / "Journal_abbreviations.csv");
  const std::string list = real_list(data);
  // The same matcher goes to both steps and to the direct route, so a difference can only come
  // from the bracketed form.
  const std::string step1 = first_step(list, &matcher);
  const std::string two = second_step(step1, default_options(), &matcher);
  const std::string one = one_step(list, default_options(), &matcher);
  // Compare line by line so that a failure names the line.
  std::istringstream a(one), b(two);
  std::string line_one, line_two;
  int number = 0, differences = 0;
  while (std::getline(a, line_one)) {
    ++number;
    // Stops the test at once when the two-step output is too short, since the remaining lines
    // would have nothing to be compared with.
    ASSERT_TRUE(std::getline(b, line_two)) << "step 2 stopped before line " << number;
    // Each differing line is counted, but only the first five are printed, so one systematic error
    // does not flood the log.
    if (line_one != line_two && ++differences <= 5)
      ADD_FAILURE() << "line " << number << "\n one step: " << line_one
                    << "\n two steps: " << line_two;
  }
  // The loop ends with the one-step output, so extra lines on the two-step side would go unnoticed
  // without this check.
  EXPECT_FALSE(std::getline(b, line_two)) << "step 2 wrote more lines";
  EXPECT_EQ(differences, 0);
  // The lists hold many references, some with attached DOIs.
  EXPECT_GT(std::count(step1.begin(), step1.end(), '{'), 25000);
  // Proves that at least one DOI was attached, and so that the join over two lines was tested on
  // real text.
  EXPECT_NE(step1.find("{\ndoi:10.1000/attached."), std::string::npos);
  EXPECT_NE(step1.find("\\{"), std::string::npos);  // and some with braces of their own
}

TEST(TwoSteps, RealReferencesReadBackEqual) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  QuietDiagnostics quiet;
  const JournalMatcher matcher(data / "journals" / "Journal_abbreviations.csv");
  std::istringstream in(real_list(data));
  ReferenceReader reader = txt_to_references(in, &matcher);
  int references = 0, differences = 0;
  while (auto item = reader.next()) {
    // The reader also yields items that are not references; get_if returns null for those and they
    // are skipped.
    const auto* r = std::get_if<Reference>(&*item);
    if (!r) continue;
    ++references;
    // This compares the parsed values themselves, so it also finds a difference that would not
    // show in the formatted output. The increment runs only when the two differ.
    if (deserialize(serialize(*r), kFormBrackets, &matcher) != *r && ++differences <= 5)
      ADD_FAILURE() << "differs after reading back: " << to_utf8(r->unparsed);
  }
  EXPECT_EQ(differences, 0);
  // Without a lower bound the test would pass on empty or unreadable lists, as the loop would then
  // find no differences.
  EXPECT_GT(references, 5000);
}

}  // namespace
}  // namespace bramblet
