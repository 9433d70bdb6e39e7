// The parser on every kind of input: real lists, random bytes, long lines; and
// the linear scans that stand in for patterns that backtrack badly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "common/test_data.hpp"
#include "journals/journal_matcher.hpp"
#include "references/patterns.hpp"
#include "references/reference.hpp"
#include "support/diagnostics.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Runs the parser and its hand-written scans on input chosen to break them. Tests on this fixture
// pass real, random and very long lines to Reference::parse with its messages caught in a stream,
// and require that it does not throw and that its parts stay in order. The LinearScans comparisons
// take the regular expression, or a plain rewrite of the rule, as the right answer and hold the
// scan to it on the same text. For the longest fragments the expected answer is written in a table
// instead. Random texts come from fixed seeds, so a failing one returns on the next run.
class QuietDiagnostics : public ::testing::Test {
 protected:
  void SetUp() override { set_diagnostic_stream(sink_); }
  // Must run before sink_ is destroyed, or later messages would go to a stream that no longer
  // exists.
  void TearDown() override { set_diagnostic_stream(std::cout); }
  std::ostringstream sink_;
};

void expect_well_formed(const std::u32string& line) {
  std::optional<Reference> r;
  // The result is declared outside the macro because the macro puts its statement in a block of
  // its own. A failed ASSERT leaves this helper, not the calling test, so a loop of lines goes on.
  ASSERT_NO_THROW(r = Reference::parse(line)) << to_utf8(line.substr(0, 200));
  // Refusing a line is a valid outcome; the checks below concern only lines that were accepted.
  if (!r) return;
  EXPECT_EQ(r->unparsed, line);
  const auto spans = r->collect_slices();
  EXPECT_NO_THROW(Reference::assert_parts_order(spans));
  // stop is exclusive, so a part that reaches the end of the line has stop equal to its size.
  for (const auto& s : spans) EXPECT_LE(s.stop, line.size());
}

using ParserRobustness = QuietDiagnostics;

TEST_F(ParserRobustness, EveryRealReferenceLine) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  std::size_t lines = 0, references = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "references")) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string raw;
    while (std::getline(in, raw)) {
      auto line = normalize_space(trim_end(from_utf8(raw)));
      if (line.empty()) continue;
      ++lines;
      expect_well_formed(line);
      // The helper returns nothing, so the line is parsed a second time to count it.
      if (Reference::parse(line)) ++references;
    }
  }
  // Guards against passing on nothing: with no .txt files found, both counts would be 0.
  EXPECT_GT(lines, 10000u);
  // Lines that no reader reads plausibly stay unrecognised: about half of
  // these lists are books, reports and styles without a year after the authors.
  EXPECT_GT(references, lines * 2 / 5);
}

TEST_F(ParserRobustness, RandomBytesLongLinesAndPunctuation) {
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    // Lengths run from 0 to 299, and the bytes take any value, so most texts are not valid UTF-8
    // and the decoding is exercised as well.
    std::string bytes(rng() % 300, '\0');
    for (auto& b : bytes) b = static_cast<char>(rng());
    expect_well_formed(from_utf8(bytes));
  }
  const std::u32string punctuation = U".,;:()[]-\u2013 '\"/&";
  for (int i = 0; i < 300; ++i) {
    std::u32string line;
    for (auto k = rng() % 200; k > 0; --k) line += punctuation[rng() % punctuation.size()];
    expect_well_formed(line);
  }
  const std::size_t n = 100000;
  for (std::u32string unit :
       {U"a", U"1", U"a.", U"(1", U"ab ", U"http:doi", U"vol1 iss", U"Smith J, ", U"aB1-"}) {
    std::u32string line;
    while (line.size() < n) line += unit;
    expect_well_formed(line);
    // The bare fragment may be refused at the authors. Behind a good author and year it stands
    // where title, journal, volume and pages are looked for.
    expect_well_formed(U"Smith J (2001) " + line);
  }
}

// Random text over a small alphabet that reaches every branch of the patterns.
std::u32string random_text(std::mt19937& rng, std::u32string_view alphabet, std::size_t max) {
  std::u32string s;
  // The remainder gives lengths from 0 to max - 1, so a max of 24 yields at most 23 characters;
  // max must not be 0.
  for (std::size_t k = rng() % max; k > 0; --k) s += alphabet[rng() % alphabet.size()];
  return s;
}

TEST(LinearScans, ThreeWordRunAgreesWithThePattern) {
  std::mt19937 rng(11);
  // The period is listed twice and so is drawn twice as often as any other character.
  const std::u32string alphabet = U"aB. \t\u00e9\u00C9x.";
  for (int i = 0; i < 20000; ++i) {
    auto text = random_text(rng, alphabet, 24);
    auto expected = patterns::three_words().search(text);
    auto got = patterns::three_word_run_start(text);
    // Presence is compared first, and with ASSERT, because the next check dereferences both
    // results.
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (got) {
      ASSERT_EQ(*got, expected->start()) << to_utf8(text);
    }
  }
}

TEST(LinearScans, PageRangeAgreesWithThePattern) {
  std::mt19937 rng(13);
  const std::u32string alphabet = U"pp.a1 2-\u2013xZ\n";
  for (int i = 0; i < 30000; ++i) {
    auto text = random_text(rng, alphabet, 16);
    auto expected = patterns::page_range().search(text);
    auto got = patterns::search_page_range(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (!got) continue;
    ASSERT_EQ(got->span(), expected->span()) << to_utf8(text);
    // The two groups are compared as well as the whole: an equal outer span could still be divided
    // differently between first and last page.
    ASSERT_EQ(got->span(1), expected->span(1)) << to_utf8(text);
    ASSERT_EQ(got->span(2), expected->span(2)) << to_utf8(text);
  }
}

TEST(LinearScans, MedialYearAgreesWithThePattern) {
  std::mt19937 rng(19);
  // U+0663 is a digit outside ASCII; scan and pattern must agree on whether it may stand in a
  // year.
  const std::u32string alphabet = U"(1)2a. b\u0663";
  for (int i = 0; i < 20000; ++i) {
    auto text = random_text(rng, alphabet, 14);
    auto expected = patterns::medial_year().search(text);
    auto got = patterns::search_medial_year(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (!got) continue;
    ASSERT_EQ(got->span(), expected->span()) << to_utf8(text);
    ASSERT_EQ(got->span(1), expected->span(1)) << to_utf8(text);
  }
}

TEST(LinearScans, VolumeAgreesWithThePattern) {
  std::mt19937 rng(17);
  const std::u32string alphabet = U"12 (),:vol.iss";
  for (int i = 0; i < 30000; ++i) {
    auto text = random_text(rng, alphabet, 20);
    auto expected = patterns::volume().search(text);
    auto got = patterns::search_volume(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (!got) continue;
    ASSERT_EQ(got->span(), expected->span()) << to_utf8(text);
    ASSERT_EQ(got->named(U"vol"), expected->named(U"vol")) << to_utf8(text);
    ASSERT_EQ(got->named(U"issue"), expected->named(U"issue")) << to_utf8(text);
  }
}

// Text made of pieces rather than single characters, so that the longer parts
// of a pattern ("vol", "iss", "doi:", "http:") turn up often.
std::u32string random_pieces(std::mt19937& rng, const std::vector<std::u32string>& pieces,
                             std::size_t max) {
  std::u32string s;
  // max limits the number of pieces, not of characters: 12 allows up to 11 pieces, each of them
  // several characters long at times.
  for (std::size_t k = rng() % max; k > 0; --k) s += pieces[rng() % pieces.size()];
  return s;
}

std::u32string repeated(std::u32string_view unit, std::size_t length) {
  // Whole units are appended, so the result may overshoot: "vol.1 iss" repeated to 3000 takes 334
  // units and gives 3006 characters. An empty unit would loop forever for any length above 0.
  std::u32string s;
  while (s.size() < length) s += unit;
  return s;
}

// The text of every non-empty line of the shared reference lists.
std::vector<std::u32string> real_lines() {
  std::vector<std::u32string> lines;
  auto data = testing::shared_data_dir();
  // Without the shared data the list is empty, and callers go on with their generated texts alone
  // instead of being skipped.
  if (!data) return lines;
  for (const auto& entry : std::filesystem::directory_iterator(*data / "references")) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string raw;
    while (std::getline(in, raw))
      if (auto line = normalize_space(trim_end(from_utf8(raw))); !line.empty())
        lines.push_back(line);
  }
  return lines;
}

// Fragments that, repeated, made one of the patterns rescan the rest of the line.
const std::vector<std::u32string> kHostileUnits = {
    U"vol",   U"vol1",       U"vol.1 iss", U"1(", U"(1", U"1 (",  U"doi:",  U"doi: ",
    U"http:", U"https:doi ", U"et al",     U"1",  U"(",  U"iss1", U"1 iss."};

template <typename Same>
void expect_same_on_real_and_long_texts(const Same& same) {
  // The callable must accept a string view, since it gets whole lines, parts of lines and
  // temporary strings, and must not keep the view after it returns.
  for (const auto& line : real_lines()) {
    same(line);
    // The volume is looked for in the text after a journal name, which may
    // end at any word: try the text after each space too.
    for (auto p = line.find(U' '); p != line.npos; p = line.find(U' ', p + 1))
      same(std::u32string_view(line).substr(p + 1));
  }
  // The tails place what completes or spoils a match at the very end, after the whole repetition.
  // The length stays at 3000 because the pattern, which rescans on these units, has to run on them
  // too.
  for (const auto& unit : kHostileUnits)
    for (const std::u32string_view tail : {U"", U" ", U")", U" 2 iss.3", U" doi:x", U"\n"})
      same(repeated(unit, 3000) + std::u32string(tail));
}

// The same volume, read the same way, or none from both.
void expect_same_volume_match(const std::optional<Match>& got, const std::optional<Match>& expected,
                              std::u32string_view text) {
  // The message shows the first 200 characters, as some of these texts are thousands long.
  ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text.substr(0, 200));
  if (!got) return;
  ASSERT_EQ(got->span(), expected->span()) << to_utf8(text.substr(0, 200));
  ASSERT_EQ(got->named(U"vol"), expected->named(U"vol")) << to_utf8(text.substr(0, 200));
  ASSERT_EQ(got->named(U"issue"), expected->named(U"issue")) << to_utf8(text.substr(0, 200));
}

void expect_same_volume(std::u32string_view text) {
  expect_same_volume_match(patterns::search_volume(text), patterns::volume().search(text), text);
}

// After a journal's name: the leftmost volume, where no word stands before it.
void expect_same_volume_at_first_word(std::u32string_view text) {
  auto leftmost = patterns::volume().search(text);
  // In "a 12:" a match on the 12 has the letter "a" before it, so the expected answer becomes
  // none. Looking further right would not help: the same word would stand before any later match
  // too.
  if (leftmost && has_word_char(text.substr(0, leftmost->start()))) leftmost.reset();
  expect_same_volume_match(patterns::volume_at_first_word(text), leftmost, text);
}

TEST(LinearScans, VolumeAtTheFirstWordAgreesWithTheLeftmostMatch) {
  std::mt19937 rng(29);
  // The letters "a" and "v" put words before a volume, so both outcomes turn up: a volume accepted
  // and one rejected for what precedes it.
  const std::vector<std::u32string> pieces = {U"vol", U"iss", U".", U" ", U"1", U"23", U"(",
                                              U")",   U",",   U":", U"a", U"v", U"٣"};
  for (int i = 0; i < 20000; ++i) expect_same_volume_at_first_word(random_pieces(rng, pieces, 12));
  expect_same_on_real_and_long_texts(expect_same_volume_at_first_word);
}

TEST(LinearScans, VolumeAgreesOnPiecesOfNotation) {
  std::mt19937 rng(23);
  // U+0663 is a digit and U+00A0 white space beyond ASCII.
  const std::vector<std::u32string> pieces = {U"vol",    U"iss",    U".",  U" ", U"1", U"23",
                                              U"(",      U")",      U":",  U",", U";", U"x",
                                              U"\u0663", U"\u00a0", U"\n", U"v", U"is"};
  for (int i = 0; i < 40000; ++i) expect_same_volume(random_pieces(rng, pieces, 14));
}

TEST(LinearScans, VolumeAgreesOnRealAndLongTexts) {
  expect_same_on_real_and_long_texts([](std::u32string_view text) { expect_same_volume(text); });
}

void expect_same_doi(std::u32string_view text) {
  auto expected = patterns::doi().search(text);
  auto got = patterns::search_doi(text);
  ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text.substr(0, 200));
  if (got) {
    ASSERT_EQ(got->span(), expected->span()) << to_utf8(text.substr(0, 200));
  }
}

TEST(LinearScans, DoiAgreesWithThePattern) {
  std::mt19937 rng(29);
  // "_" and U+0301 are word characters for the boundary before "doi"; U+2028
  // and a carriage return are line ends for other conventions, not this one.
  const std::vector<std::u32string> pieces = {
      U"doi", U"doi:", U"http:", U"https:", U"http",   U"s",      U":", U" ", U"x", U"/",
      U"\n",  U"\r",   U"_",     U"\u0301", U"\u00e9", U"\u2028", U".", U"1", U"d", U"oi"};
  for (int i = 0; i < 40000; ++i) expect_same_doi(random_pieces(rng, pieces, 12));
}

TEST(LinearScans, DoiAgreesOnRealAndLongTexts) {
  expect_same_on_real_and_long_texts([](std::u32string_view text) { expect_same_doi(text); });
}

// Removing the first "et al" until none is left, the way the rule reads.
bool et_al_alone_by_repeated_removal(std::u32string_view text) {
  constexpr std::u32string_view kEtAl = U"et al";
  // A text without "et al" is not "et al" alone, even if it holds nothing but punctuation.
  if (text.find(kEtAl) == text.npos) return false;
  std::u32string rest(text);
  // The search starts again from the beginning because a removal can join a new "et al": in "et et
  // alal" the match at 3 goes first, what is left reads "et al", and that goes too. The 5 is the
  // length of the phrase.
  for (auto at = rest.find(kEtAl); at != rest.npos; at = rest.find(kEtAl)) rest.erase(at, 5);
  // Punctuation and spaces may remain; one letter or digit is enough to say no.
  for (char32_t c : rest)
    if (unicode::is_alnum(c)) return false;
  return true;
}

TEST(LinearScans, EtAlAloneAgreesWithRepeatedRemoval) {
  std::mt19937 rng(31);
  // Split pieces such as "et", " " and "al" in parts let removals create new matches, the case in
  // which a single pass and repeated removal could differ.
  const std::vector<std::u32string> pieces = {U"et al", U"e", U"t", U" ", U"a",      U"l",
                                              U".",     U",", U"x", U"1", U"\u00e9", U"et"};
  for (int i = 0; i < 40000; ++i) {
    auto text = random_pieces(rng, pieces, 12);
    ASSERT_EQ(patterns::is_et_al_alone(text), et_al_alone_by_repeated_removal(text))
        << to_utf8(text);
  }
  for (const auto& line : real_lines())
    ASSERT_EQ(patterns::is_et_al_alone(line), et_al_alone_by_repeated_removal(line));
}

// About 300,000 characters of one fragment, which the scans used to try at
// every place with a read of the rest of the text each time.
struct HostileText {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // and underscores.
  const char* name;
  std::u32string unit, tail;
  // One common type for all scans; those that return a match are wrapped below to return a bool.
  std::function<bool(std::u32string_view)> scan;
  // Written by hand, since the pattern itself is not run at this length.
  bool found;
};

class HostileTexts : public ::testing::TestWithParam<HostileText> {};

TEST_P(HostileTexts, ScanGivesThePatternsAnswer) {
  const auto& c = GetParam();
  // Only the answer is compared; a scan that rereads the rest of the text at every place would
  // show in the running time.
  EXPECT_EQ(c.scan(repeated(c.unit, 300000) + c.tail), c.found);
}

bool has_volume(std::u32string_view t) { return patterns::search_volume(t).has_value(); }
bool has_volume_at_first_word(std::u32string_view t) {
  return patterns::volume_at_first_word(t).has_value();
}
bool has_doi(std::u32string_view t) { return patterns::search_doi(t).has_value(); }

// Several rows share a unit and differ in the tail, so the answer hangs on the last characters:
// "1(" repeated holds no volume until a ")" closes it, and "doi:" repeated is a DOI to the end of
// the text but none once " x y" follows.
INSTANTIATE_TEST_SUITE_P(
    LinearScans, HostileTexts,
    ::testing::Values(
        HostileText{"vol", U"vol", U"", has_volume, false},
        HostileText{"vol_digit", U"vol1", U"", has_volume, false},
        HostileText{"vol_then_issue_at_the_end", U"vol", U" 2 iss.3", has_volume, true},
        HostileText{"digit_paren", U"1(", U"", has_volume, false},
        HostileText{"digit_paren_closed_at_the_end", U"1(", U")", has_volume, true},
        HostileText{"paren_digit", U"(1", U"", has_volume, false},
        HostileText{"digit_space_paren", U"1 (", U"", has_volume, false},
        HostileText{"vol_then_digits_after_a_name", U"vol1", U"", has_volume_at_first_word, false},
        HostileText{"digits_after_a_name", U"1", U"", has_volume_at_first_word, false},
        HostileText{"digits_then_paren_after_a_name", U"1 (", U"", has_volume_at_first_word, false},
        HostileText{"doi_label_then_spaces", U"doi:", U" x y", has_doi, false},
        HostileText{"doi_label_to_the_end", U"doi:", U"", has_doi, true},
        HostileText{"link_without_doi_after", U"http:", U" in", has_doi, false},
        HostileText{"et_al", U"et al", U"", patterns::is_et_al_alone, true},
        HostileText{"et_al_then_a_letter", U"et al", U"x", patterns::is_et_al_alone, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Whole lines around the hostile fragments, with a journal list: the parser
// cuts them into well-ordered parts and takes no volume or DOI from them.
struct HostileLine {
  const char* name;
  // The line is before, then unit repeated to 300,000 characters, then after.
  std::u32string before, unit, after;
};

// QuietDiagnostics is already a Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HostileLongLines : public QuietDiagnostics,
                         public ::testing::WithParamInterface<HostileLine> {};

const JournalMatcher& fixture_journals() {
  // Read once, on first use, from the source tree, so these cases run without the shared data.
  static const JournalMatcher matcher(testing::source_dir() /
                                      "tests/references/fixtures/journals.tsv");
  return matcher;
}

TEST_P(HostileLongLines, PartsStayInOrderWithoutVolumeOrDoiFromTheFragment) {
  const auto& c = GetParam();
  const std::u32string fragment = repeated(c.unit, 300000);
  const std::u32string line = c.before + fragment + c.after;
  std::optional<Reference> r;
  ASSERT_NO_THROW(r = Reference::parse(line, &fixture_journals()));
  if (!r) return;
  EXPECT_NO_THROW(Reference::assert_parts_order(r->collect_slices()));
  // No row may give a DOI, not even those full of "doi:" labels, because other text follows the
  // last label.
  EXPECT_FALSE(r->doi);
  // For "doi:" in the title the fragment covers 21 to 300021. The "12:" after the journal name
  // would start at 300029, outside it, so a volume read there is accepted.
  const Span in_fragment{c.before.size(), c.before.size() + fragment.size()};
  if (r->volume) {
    EXPECT_FALSE(r->volume->span.start >= in_fragment.start &&
                 r->volume->span.start < in_fragment.stop);
  }
}

// Ends in a space right after the journal name, so the fragment begins exactly where a volume is
// looked for.
const std::u32string kAfterJournal = U"Smith J (2001) Title of the paper. J Zool ";
const std::u32string kInTitle = U"Smith J (2001) Title ";

// Rows with the fragment in the title or the authors end in a real "J Zool 12: 1-5", so the parser
// still has a journal and volume to find beyond it. The " in" after the links keeps the last of
// them from ending the line.
INSTANTIATE_TEST_SUITE_P(
    LinearScans, HostileLongLines,
    ::testing::Values(HostileLine{"vol_after_journal", kAfterJournal, U"vol", U""},
                      HostileLine{"vol_digit_after_journal", kAfterJournal, U"vol1", U""},
                      HostileLine{"digit_paren_after_journal", kAfterJournal, U"1(", U""},
                      HostileLine{"paren_digit_after_journal", kAfterJournal, U"(1", U""},
                      HostileLine{"digit_space_paren_after_journal", kAfterJournal, U"1 (", U""},
                      HostileLine{"doi_labels_in_title", kInTitle, U"doi:", U" J Zool 12: 1-5"},
                      HostileLine{"links_in_title", kInTitle + U"doi ", U"http:",
                                  U" J Zool 12: 1-5 in"},
                      HostileLine{"et_al_in_authors", U"Smith J, ", U"et al",
                                  U" (2001) Title of it. J Zool 12: 1-5"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LinearScans, LongTokenDoesNotExhaustTheEngine) {
  // One unbroken token, so there is no second word and no dash to find, and a search has to cross
  // all of it to say so.
  std::u32string token(100000, U'a');
  EXPECT_FALSE(patterns::three_word_run_start(token));
  EXPECT_FALSE(patterns::search_page_range(token));
  // Two short words after the token complete a run of three, which shows that the long token
  // itself is accepted as a word.
  EXPECT_TRUE(patterns::three_word_run_start(token + U" b c"));
}

}  // namespace
}  // namespace bramblet
