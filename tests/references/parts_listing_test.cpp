// The parts listing: every span and value of a reading, and the input line
// each item came from.
#include "references/parts_listing.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "fake_journals.hpp"
#include "support/diagnostics.hpp"

namespace bramblet {
namespace {

// Each entry gives one journal in four spellings: full, abbreviated with dots, abbreviated without
// dots, and dotted without spaces. The listing's "full" and "abbreviation" values match the first
// and the third, so "J Zool" is expected and not "J. Zool.". Changing an entry here changes the
// expected JSON below.
const testing::FakeJournals& journals() {
  static const testing::FakeJournals j({
      {U"Journal of Zoology", U"J. Zool.", U"J Zool", U"J.Zool."},
      {U"Zootaxa", U"Zootaxa", U"Zootaxa", U"Zootaxa"},
  });
  return j;
}

// The listing of a whole input, one string per output line.
std::vector<std::string> listing_of(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream diagnostics;  // the parser's trace is not part of the listing
  // Must come before the parsing starts, or the trace would go to the stream that was set earlier.
  set_diagnostic_stream(diagnostics);
  list_parts(in, OutputTarget{out}, &journals());
  // The local stream is destroyed when the function returns, so the diagnostics have to point
  // elsewhere before that.
  set_diagnostic_stream(std::cout);
  std::vector<std::string> lines;
  std::istringstream written(out.str());
  // A line end after the last object adds no empty string, so the size of the result is the number
  // of items listed, which the tests check before they index into it.
  for (std::string line; std::getline(written, line);) lines.push_back(line);
  return lines;
}

struct Reading {
  // Becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* name;
  // Spans are checked against code points of this text. In the line that starts with "Müller, J.,
  // ", the name "Öberg" begins at 12; counted in bytes it would begin at 13, because "ü" takes
  // two.
  const char* line;      // UTF-8
  // An expected text that contains a closing bracket followed by a quote, as after "(DON)", needs
  // a raw string with a delimiter such as json; a plain one would end at that point.
  const char* expected;  // the whole JSON object
};

// The worked examples of the parser, and two cases that a listing writer can
// get wrong: positions in code points (not bytes) and the et-al author.
const Reading kReadings[] = {
    {"MedialYearWithDoi", "Smith, J. (2001). Title of paper. J Zool, 12: 1-5. doi:10.1/x",
     R"({"line":1,"text":"Smith, J. (2001). Title of paper. J Zool, 12: 1-5. doi:10.1/x",
         "style":"author-year","reference":{
         "authors":{"span":[0,9],"names":[{"surname":"Smith","initials":"J.","span":[0,5]}],
                    "et_al":false},
         "year":{"span":[10,17],"value":"2001"},
         "article":{"span":[18,32]},
         "journal":{"span":[34,40],"full":"Journal of Zoology","abbreviation":"J Zool"},
         "volume":{"span":[42,45],"value":"12"},
         "pages":{"span":[45,50],"first":"1","last":"5"},
         "doi":{"span":[51,61]}}})"},
    {"NumberingAndTerminalYear",
     "1. Smith J, Jones K and Brown L. Frogs of the world. J Zool 12: 100-105 (2001).",
     R"({"line":1,
         "text":"1. Smith J, Jones K and Brown L. Frogs of the world. J Zool 12: 100-105 (2001).",
         "style":"author-year","reference":{
         "numbering":{"span":[0,3]},
         "authors":{"span":[3,32],"names":[{"surname":"Smith","initials":"J","span":[3,8]},
                                           {"surname":"Jones","initials":"K","span":[12,17]},
                                           {"surname":"Brown","initials":"L.","span":[24,29]}],
                    "et_al":false},
         "year":{"span":[72,79],"value":"2001"},
         "article":{"span":[33,51]},
         "journal":{"span":[53,59],"full":"Journal of Zoology","abbreviation":"J Zool"},
         "volume":{"span":[60,63],"value":"12"},
         "pages":{"span":[63,71],"first":"100","last":"105"}}})"},
    {"IssueAndDoiWithSpace",
     "Smith J, Jones K. (2001) A study of frogs. Zootaxa 1234(12): 1\u201330. doi: 10.1/y",
     R"({"line":1,
         "text":"Smith J, Jones K. (2001) A study of frogs. Zootaxa 1234(12): 1–30. doi: 10.1/y",
         "style":"author-year","reference":{
         "authors":{"span":[0,17],"names":[{"surname":"Smith","initials":"J","span":[0,5]},
                                           {"surname":"Jones","initials":"K.","span":[9,14]}],
                    "et_al":false},
         "year":{"span":[18,24],"value":"2001"},
         "article":{"span":[25,41]},
         "journal":{"span":[43,50],"full":"Zootaxa","abbreviation":"Zootaxa"},
         "volume":{"span":[51,60],"value":"1234","issue":"12"},
         "pages":{"span":[60,66],"first":"1","last":"30"},
         "doi":{"span":[67,78]}}})"},
    {"CodePointsAndEtAl",
     "M\u00fcller, J., \u00d6berg, K., et al. (2001). \u00dcber Fr\u00f6sche. J Zool, 12 (34), "
     "1\u20135.",
     R"({"line":1,
         "text":"Müller, J., Öberg, K., et al. (2001). Über Frösche. J Zool, 12 (34), 1–5.",
         "style":"author-year","reference":{
         "authors":{"span":[0,29],"names":[{"surname":"Müller","initials":"J.","span":[0,6]},
                                           {"surname":"Öberg","initials":"K.","span":[12,17]}],
                    "et_al":true},
         "year":{"span":[30,37],"value":"2001"},
         "article":{"span":[38,50]},
         "journal":{"span":[52,58],"full":"Journal of Zoology","abbreviation":"J Zool"},
         "volume":{"span":[60,68],"value":"12","issue":"34"},
         "pages":{"span":[68,73],"first":"1","last":"5"}}})"},
    {"BodyAsAuthorAndDate",
     "Department of the Navy (DON). (2006, June 3). Draft addendum to the memorandums.",
     R"json({"line":1,
         "text":"Department of the Navy (DON). (2006, June 3). Draft addendum to the memorandums.",
         "style":"author-year","reference":{
         "authors":{"span":[0,29],"names":[{"surname":"Department of the Navy (DON)",
                                            "initials":"","span":[0,28],"organisation":true}],
                    "et_al":false},
         "year":{"span":[30,45],"value":"2006","date":"2006, June 3"},
         "article":{"span":[46,80]}}})json"},
    {"SuffixOfAName", "Smith, J. R., Jr. (2001). Title of it.",
     R"json({"line":1,"text":"Smith, J. R., Jr. (2001). Title of it.","style":"author-year",
         "reference":{"authors":{"span":[0,17],"names":[{"surname":"Smith","initials":"J.R.",
                                                         "span":[0,5],"suffix":"Jr."}],
                                 "et_al":false},
                      "year":{"span":[18,25],"value":"2001"},"article":{"span":[26,38]}}})json"},
};

class PartsListingReadings : public ::testing::TestWithParam<Reading> {};

// Both sides are compared as parsed JSON, so the order of keys and the white space between them do
// not matter here and the expected texts can be laid out freely. A key too many or too few still
// fails: "issue", "date", "suffix" and "organisation" must appear just in the readings that have
// them, whereas "et_al" is expected even when false.
TEST_P(PartsListingReadings, ListEverySpanAndValue) {
  const std::vector<std::string> lines = listing_of(std::string(GetParam().line) + "\n");
  // Stops the test before lines[0] is read from an empty vector, and also catches a listing that
  // spreads one object over several lines.
  ASSERT_EQ(lines.size(), 1u);
  const auto written = nlohmann::json::parse(lines[0]);
  const auto expected = nlohmann::json::parse(GetParam().expected);
  EXPECT_EQ(written, expected) << "written:  " << written.dump()
                               << "\nexpected: " << expected.dump();
}

// The lambda puts the reading's name in place of the default index, so a failure shows up as
// Examples/PartsListingReadings.ListEverySpanAndValue/CodePointsAndEtAl.
INSTANTIATE_TEST_SUITE_P(Examples, PartsListingReadings, ::testing::ValuesIn(kReadings),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PartsListing, NamesTheInputLineOfEveryItem) {
  // A blank line still counts, also between a reference and its DOI line; a
  // DOI-only line with nothing right before it to attach to is an
  // unrecognised line.
  const std::string input =
      "doi:10.1/alone\n"
      "\n"
      "Smith J. (2001) A study of frogs. Zootaxa 12: 1-5.\n"
      "\n"
      "doi:10.1/frogs\n"
      "Notes  on it\n"
      "doi:10.1/late\n"
      "Jones K. (2002) Toads. Zootaxa 13: 6-9. doi:10.1/own\n";
  EXPECT_EQ(listing_of(input),
            (std::vector<std::string>{
                R"({"line":1,"text":"doi:10.1/alone","reference":null})",
                R"({"line":3,"text":"Smith J. (2001) A study of frogs. Zootaxa 12: 1-5.",)"
                R"("style":"author-year","reference":{"authors":{"span":[0,8],)"
                R"("names":[{"surname":"Smith","initials":"J.","span":[0,5]}],"et_al":false},)"
                R"("year":{"span":[9,15],"value":"2001"},"article":{"span":[16,32]},)"
                R"("journal":{"span":[34,41],"full":"Zootaxa","abbreviation":"Zootaxa"},)"
                R"("volume":{"span":[42,45],"value":"12"},)"
                R"("pages":{"span":[45,50],"first":"1","last":"5"}},)"
                R"("attached_doi":{"line":5,"text":"doi:10.1/frogs"}})",
                R"({"line":6,"text":"Notes on it","reference":null})",
                R"({"line":7,"text":"doi:10.1/late","reference":null})",
                R"({"line":8,"text":"Jones K. (2002) Toads. Zootaxa 13: 6-9. doi:10.1/own",)"
                R"("style":"author-year","reference":{"authors":{"span":[0,8],)"
                R"("names":[{"surname":"Jones","initials":"K.","span":[0,5]}],"et_al":false},)"
                R"("year":{"span":[9,15],"value":"2002"},"article":{"span":[16,21]},)"
                R"("journal":{"span":[23,30],"full":"Zootaxa","abbreviation":"Zootaxa"},)"
                R"("volume":{"span":[31,34],"value":"13"},)"
                R"("pages":{"span":[34,39],"first":"6","last":"9"},"doi":{"span":[40,52]}}})",
            }));
}

// One line for each of four styles, differing mainly in punctuation, in the order of names and
// initials, and in the place of the year.
TEST(PartsListing, NamesTheStyleEachLineWasReadIn) {
  const auto lines = listing_of(
      "Smith J, Jones KL. Title of it. Zootaxa. 2001;12(3):1-5.\n"
      "Miller, D. M.; Turner, P. Zootaxa 1978, 14, 511-521.\n"
      "1. J. P. Collman, J. I. Brauman. Zootaxa 10, 265-270 (1977).\n"
      "Smith, J. (2001). Title of paper. Zootaxa, 12: 1-5.\n");
  // The loop below uses the index of a line to look up its style, so more than four lines would
  // read past the end of the array.
  ASSERT_EQ(lines.size(), 4u);
  // The order must follow the input lines, since the two are paired by position.
  const char* styles[] = {"vancouver", "acs", "initials-first", "author-year"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // The quotes around the value make the whole style name count, and the search relies on the
    // listing having no space after the colon.
    EXPECT_NE(lines[i].find(std::string("\"style\":\"") + styles[i] + "\""), std::string::npos);
  }
}

TEST(PartsListing, WritesInvalidTextAsReplacementCharacters) {
  // A lone surrogate cannot be written in UTF-8: the line is still listed.
  LocatedItem item{UnrecognisedLine{std::u32string(U"a") + char32_t{0xD800} + U"b"}, 3,
                   std::nullopt};
  // The bytes EF BF BD are U+FFFD in UTF-8. The literal is split after them because a hex escape
  // takes in each hex digit that follows, and "b" is one.
  EXPECT_EQ(parts_json(item, nullptr),
            "{\"line\":3,\"text\":\"a\xEF\xBF\xBD"
            "b\",\"reference\":null}");
}

}  // namespace
}  // namespace bramblet
