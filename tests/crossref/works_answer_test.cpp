/*
 * The tests feed JSON bodies to first_work and check the first work it returns or the
 * CrossrefError it throws. Two parameterised suites cover how deeply an answer may be nested and
 * which returned DOIs are accepted; a final test covers the optional debug text. The builders
 * below make bodies of a chosen depth, and refusal turns the exception into a string, so that one
 * search checks both that an error came and what it says.
 */
#include "crossref/works_answer.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "client_fixture.hpp"
#include "crossref/crossref_error.hpp"

namespace bramblet {
namespace {

using nlohmann::json;
using testing::work;
using testing::works;

// The message of the CrossrefError that reading the answer throws; empty when
// it throws none.
std::string refusal(const std::string& body) {
  try {
    first_work(body);
  } catch (const CrossrefError& error) {
    return error.what();
  }
  // An accepted body gives an empty string, so a search for the expected wording fails as it
  // should.
  return "";
}

// For example, 2 levels give "[[]]".
std::string nested_arrays(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// Needs at least one level, since levels - 1 is unsigned. The loop opens all but the innermost
// object: 2 levels give {"a":{}}.
std::string nested_objects(std::size_t levels) {
  std::string text;
  for (std::size_t i = 1; i < levels; ++i) text += R"({"a":)";
  return text + "{}" + std::string(levels - 1, '}');
}

// A works answer whose first work carries `member` (JSON text) beside its DOI
// and title: the answer, "message", "items" and the work are four levels.
std::string first_work_holding(const std::string& member, const std::string& second_work = "{}") {
  // The member sits inside the first work, so its own depth adds to the four levels around it. The
  // second work can be replaced to put the nesting outside the work that is returned.
  return R"({"message":{"items":[{"DOI":"10.1/x","title":["Frogs"],"extra":)" + member + "}," +
         second_work + "]}}";
}

struct NestingCase {
  const char* name;
  std::string body;
  bool refused;
};

// gtest finds this overload by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.name; }

class AnswerNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(AnswerNesting, DeepAnswersAreRefusedWithoutCrashing) {
  const auto& c = GetParam();
  if (c.refused) {
    EXPECT_NE(refusal(c.body).find("nested too deeply"), std::string::npos) << refusal(c.body);
  } else {
    const auto first = first_work(c.body);
    // Stops the test here when no work came back, because the next line dereferences the result.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->doi, "10.1/x");
  }
}

// The limit is 32 levels for the whole answer: 28 arrays plus the four around them pass, and 29
// make 33 and are refused. The deep cases put the nesting in the first work, in the second, beside
// an empty items list and in text that is never closed, so the depth must be checked wherever it
// occurs, even when no work would be returned from there.
INSTANTIATE_TEST_SUITE_P(
    Levels, AnswerNesting,
    ::testing::Values(
        NestingCase{"FullWorkRecord",
                    first_work_holding(R"([{"affiliation":[{"name":"Zoology","id":[{"a":1}]}]}])"),
                    false},
        NestingCase{"ThirtyTwoLevels", first_work_holding(nested_arrays(28)), false},
        NestingCase{"ThirtyThreeLevels", first_work_holding(nested_arrays(29)), true},
        NestingCase{"SixtyThousandArraysInTheFirstWork", first_work_holding(nested_arrays(60'000)),
                    true},
        NestingCase{"SixtyThousandObjectsInTheSecondWork",
                    first_work_holding("1", nested_objects(60'000)), true},
        NestingCase{"SixtyThousandArraysBesideEmptyItems",
                    R"({"message":{"items":[],"x":)" + nested_arrays(60'000) + "}}", true},
        NestingCase{"SixtyThousandUnclosedArrays",
                    R"({"message":{"items":[)" + std::string(60'000, '['), true}),
    [](const ::testing::TestParamInfo<NestingCase>& param_info) {
      // gtest accepts only letters, digits and underscores in these names and requires them to be
      // unique, so case names must keep to that.
      return std::string(param_info.param.name);
    });

struct DoiCase {
  const char* name;
  // A std::string rather than a char pointer, so that the Nul case can hold a zero byte in the
  // middle.
  std::string doi;
  bool usable;
};

void PrintTo(const DoiCase& c, std::ostream* out) { *out << c.name; }

class ReturnedDoi : public ::testing::TestWithParam<DoiCase> {};

TEST_P(ReturnedDoi, OnlyPrintableTextOfTheFormTenDotSlashIsUsed) {
  const auto& c = GetParam();
  // dump() writes a line feed or escape character as a JSON escape, so the body stays valid JSON
  // and the character appears only once the answer is decoded.
  const std::string body = works({work(c.doi, "Frogs")}).dump();
  if (c.usable) {
    const auto first = first_work(body);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->doi, c.doi);
    return;
  }
  const std::string message = refusal(body);
  EXPECT_NE(message.find("not a usable DOI"), std::string::npos) << message;
  // The refusal is shown to the user: it must not carry the control characters on.
  for (const char byte : message) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << message;
}

// Refused are control characters, white space including the Unicode kinds, and invisible or
// direction-changing characters, as well as text that does not start with "10." or has no slash.
// Punctuation such as "<", ">" and ";" is accepted because real DOIs of the SICI form contain it,
// and so are letters outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReturnedDoi,
    ::testing::Values(
        DoiCase{"LineFeed", "10.1000/ab\ncd", false},
        DoiCase{"CarriageReturn", "10.1000/ab\rcd", false},
        DoiCase{"Escape", "10.1000/ab\x1b[31mcd", false}, DoiCase{"Bell", "10.1000/ab\acd", false},
        DoiCase{"Nul", std::string("10.1000/ab\0cd", 12), false},
        DoiCase{"Delete", "10.1000/ab\x7f", false}, DoiCase{"Tab", "10.1000/ab\tcd", false},
        DoiCase{"Space", "10.1000/ab cd", false},
        DoiCase{"NoBreakSpace", "10.1000/ab\u00a0cd", false},
        DoiCase{"LineSeparator", "10.1000/ab\u2028cd", false},
        DoiCase{"NextLineControl", "10.1000/ab\u0085cd", false},
        DoiCase{"RightToLeftOverride", "10.1000/ab\u202ecd", false},
        DoiCase{"ZeroWidthSpace", "10.1000/ab\u200bcd", false},
        DoiCase{"OtherDirectoryNumber", "11.1000/abcd", false},
        DoiCase{"WithPrefix", "doi:10.1000/abcd", false}, DoiCase{"NoSlash", "10.1000", false},
        DoiCase{"Empty", "", false}, DoiCase{"Plain", "10.1000/xyz", true},
        DoiCase{"Sici", "10.1002/(SICI)1097-4636(199606)31:2<203::AID-JBM7>3.0.CO;2-N", true},
        DoiCase{"NonAsciiLetters", "10.1000/\u00e9t\u00e9-\u4e2d", true}),
    [](const ::testing::TestParamInfo<DoiCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(WorksAnswer, DebugTextOfTheFirstWorkIsBuiltOnlyWhenAskedFor) {
  // The values mix a quote, a line feed, a non-ASCII letter, null, a negative number, a fraction
  // and a boolean, so the debug text has to agree with dump() for each kind.
  const json first = {
      {"DOI", "10.1/x"}, {"author", {{{"family", "Quote\" and\nbreak"}, {"given", "\u00c9"}}}},
      {"none", nullptr}, {"page", -3},
      {"score", 42.5},   {"title", {"Frogs"}},
      {"valid", true}};
  // The second work is there to show that the debug text covers the first alone.
  const std::string body = works({first, work("10.1/y", "Toads")}).dump();

  EXPECT_EQ(first_work(body)->content, "");
  EXPECT_EQ(first_work(body, /*with_debug_text=*/true)->content, first.dump());
}

}  // namespace
}  // namespace bramblet
