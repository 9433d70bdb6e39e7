/*
 * Checks the textual side of the options: looking up options and values by name, applying
 * Name=Value assignments, and writing the one-line description. The lookups are first tested as
 * inverses of option_name and value_name over the whole table, then against literal spellings and
 * numbers. Assignments start from default_options(), and a refused one must throw OptionNameError
 * and leave the dictionary equal to the defaults.
 */
#include "options/option_names.hpp"

#include <gtest/gtest.h>

namespace bramblet {
namespace {

TEST(OptionNames, EveryOptionAndEveryValueRoundTripsThroughItsName) {
  for (Options o : kOptions) {
    EXPECT_EQ(option_by_name(option_name(o)), o);
    // Values run from 0 to value_count - 1, so YearFormat with its six members is walked from 0 to
    // 5 and a switch over 0 and 1.
    for (int v = 0; v < value_count(type(o)); ++v) {
      EXPECT_EQ(value_by_name(o, value_name(o, v)), v) << option_name(o);
    }
  }
  // A round trip succeeds with any distinct names, so these literals pin the actual spellings.
  EXPECT_EQ(option_by_name("YearFormat"), Options::YearFormat);
  EXPECT_EQ(value_by_name(Options::YearFormat, "Period"), static_cast<int>(YearFormat::Period));
  EXPECT_EQ(value_by_name(Options::JournalNameForm, "WithPeriodsNoSpace"),
            static_cast<int>(NameForm::WithPeriodsNoSpace));
  EXPECT_EQ(value_by_name(Options::HtmlFormat, "true"), 1);
  EXPECT_EQ(value_by_name(Options::HtmlFormat, "false"), 0);
}

// The same word names different members in different sets: Period is 3 in YearFormat,
// 1 in VolumeSeparator and 2 in VolumeFormatting.
TEST(OptionNames, ValueNamesAreLookedUpInTheOptionsOwnSet) {
  EXPECT_EQ(value_by_name(Options::YearFormat, "Period"), 3);
  EXPECT_EQ(value_by_name(Options::VolumeSeparator, "Period"), 1);
  EXPECT_EQ(value_by_name(Options::VolumeFormatting, "Period"), 2);
  EXPECT_EQ(value_by_name(Options::JournalSeparator, "Period"), 1);
  EXPECT_FALSE(find_value(Options::PageRangeSeparator, "Period"));
}

// Runs the call and returns the message of the OptionNameError it throws. A call that returns
// normally gives "(no error)", which contains none of the fragments searched for below, so the
// find checks then fail. An exception of another type is not caught here.
std::string error_of(auto&& call) {
  try {
    call();
  } catch (const OptionNameError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(OptionNames, ErrorsNameTheCulpritAndListTheValidNames) {
  // Differs from YearFormat only in case, so this also requires the lookup to be case-sensitive.
  const std::string unknown = error_of([] { option_by_name("yearformat"); });
  EXPECT_NE(unknown.find("\"yearformat\""), std::string::npos) << unknown;
  EXPECT_NE(unknown.find("ProcessAuthorsAndYear, InitialsBefore"), std::string::npos) << unknown;
  EXPECT_NE(unknown.find("CrossrefAPI"), std::string::npos) << unknown;

  // "En" is the beginning of EnDash; a prefix must not be enough to select a value.
  const std::string bad_value = error_of([] { value_by_name(Options::PageRangeSeparator, "En"); });
  EXPECT_NE(bad_value.find("\"En\""), std::string::npos) << bad_value;
  EXPECT_NE(bad_value.find("PageRangeSeparator"), std::string::npos) << bad_value;
  EXPECT_NE(bad_value.find("Minus, Hyphen, FigureDash, EnDash, EmDash"), std::string::npos)
      << bad_value;

  const std::string bad_flag = error_of([] { value_by_name(Options::HtmlFormat, "yes"); });
  EXPECT_NE(bad_flag.find("false, true"), std::string::npos) << bad_flag;
}

TEST(OptionNames, ApplyAssignmentSetsOneOption) {
  OptionsDict d = default_options();
  apply_assignment(d, "YearFormat=Period");
  apply_assignment(d, "ProcessJournalName=false");
  apply_assignment(d, "PageRangeSeparator=EnDash");
  EXPECT_EQ(d.get<YearFormat>(Options::YearFormat), YearFormat::Period);
  EXPECT_FALSE(d.flag(Options::ProcessJournalName));
  EXPECT_EQ(d.get<PageSeparator>(Options::PageRangeSeparator), PageSeparator::EnDash);
}

TEST(OptionNames, MalformedAssignmentsAreRejectedAndChangeNothing) {
  // In order: no equals sign, a colon in its place, an empty name, an empty value, a space before
  // the sign, a second equals sign, wrong case in the name, a number where a switch expects false
  // or true, and an empty string.
  const char* bad[] = {"YearFormat",        "YearFormat:Period",  "=Period",
                       "YearFormat=",       "YearFormat =Period", "YearFormat=Period=1",
                       "Yearformat=Period", "HtmlFormat=1",       ""};
  for (const char* assignment : bad) {
    // A fresh dictionary for each case keeps a change made by one from being reported against the
    // next.
    OptionsDict d = default_options();
    EXPECT_THROW(apply_assignment(d, assignment), OptionNameError) << assignment;
    EXPECT_EQ(d, default_options()) << assignment;
  }
}

TEST(OptionNames, DescriptionLineGivesNameDescriptionValuesAndDefault) {
  // The bracket holds the value type, its value names in numeric order and the name of the
  // default. A switch is introduced by the word "switch".
  EXPECT_EQ(describe_option(Options::YearFormat),
            "YearFormat: \"Format year as:\" (YearFormat: ParenColon, ParenPeriod, Paren, "
            "Period, Colon, Comma; default ParenColon)");
  EXPECT_EQ(describe_option(Options::ProcessAuthorsAndYear),
            "ProcessAuthorsAndYear: \"Convert authors and year of publication\" (switch: false, "
            "true; default true)");
  EXPECT_EQ(describe_option(Options::JournalNameForm),
            "JournalNameForm: \"Represent journal name as:\" (NameForm: FullName, WithPeriods, "
            "Abbrev, WithPeriodsNoSpace; default FullName)");
}

}  // namespace
}  // namespace bramblet
