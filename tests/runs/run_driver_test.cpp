// Each kind of run reaches its driver, reports its progress and stops cleanly
// between two references when asked.
#include "runs/run_driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "options/options_dict.hpp"

namespace bramblet {
namespace {

// Drives run_driver() over strings held in memory and mostly compares runs with one another
// instead of with written-out results. The inputs repeat one reference, as plain lines or as list
// items, and the input for step 2 comes from running step 1 first, so a change in step 1 also
// reaches the step 2 checks. run() records the progress reports and answers the stop question from
// that same record, which lets the stop test predict the item after which a run ends.
constexpr const char* kReference =
    "Smith, J. & Jones, K. (1998) A study of lizards in the desert. J. Zool. 12: 100-110.";

std::string list_of(int references) {
  std::string list;
  for (int i = 0; i < references; ++i) list += kReference + std::string("\n");
  return list;
}

std::string html_list_of(int references) {
  std::string list = "<html><body><ol>\n";
  for (int i = 0; i < references; ++i) list += "<li>" + std::string(kReference) + "</li>\n";
  return list + "</ol></body></html>\n";
}

struct RunResult {
  std::string output;
  std::vector<RunProgress> reports;
  bool stopped = false;
};

// Runs `kind` over `input`; the control asks to stop once `stop_after`
// items are done.
RunResult run(RunKind kind, const std::string& input, bool html = false,
              std::size_t stop_after = 1000, std::optional<std::size_t> expected = std::nullopt) {
  OptionsDict options = default_options();
  options.set_flag(Options::HtmlFormat, html);
  RunResult result;
  // Both callbacks hold `result` by reference, so it must be declared before the control and
  // outlive it. With stop_after 2 the answer turns to yes once the second report is recorded; the
  // default of 1000 is never reached by the short lists used here.
  RunControl control([&](const RunProgress& p) { result.reports.push_back(p); },
                     [&] { return result.reports.size() >= stop_after; }, expected);
  std::istringstream in(input);
  std::ostringstream out;
  run_driver(kind, in, OutputTarget{out}, options, RunCollaborators{nullptr, nullptr, &control});
  result.output = out.str();
  result.stopped = control.stopped();
  return result;
}

// Counts line feeds, so an unfinished last line is left out; a count of 2 therefore also says that
// two lines were ended.
std::size_t lines_in(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string step1_of(int references) { return run(RunKind::Step1, list_of(references)).output; }

TEST(RunDriver, EachKindRunsItsOwnDriver) {
  const std::string formatted = run(RunKind::Format, list_of(1)).output;
  EXPECT_NE(formatted.find("Smith, J., Jones, K. (1998):"), std::string::npos) << formatted;
  EXPECT_NE(step1_of(1).find('{'), std::string::npos) << "the bracketed form";
  EXPECT_EQ(run(RunKind::Step2, step1_of(1)).output, formatted) << "two steps give one";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // starts-with check.
  EXPECT_EQ(run(RunKind::Parts, list_of(1)).output.rfind("{\"line\":1,", 0), 0u);
  const std::string page = run(RunKind::Format, html_list_of(1), /*html=*/true).output;
  EXPECT_NE(page.find("<li>"), std::string::npos) << page;
  EXPECT_NE(page.find("Smith, J., Jones, K. (1998):"), std::string::npos) << page;
}

TEST(RunDriver, ARefusedRunIsAProgrammingError) {
  // The same pairs of kind and HTML format that refusal() turns down in the run policy: the driver
  // throws for them and does not fall back to plain text.
  EXPECT_THROW(run(RunKind::Step1, list_of(1), /*html=*/true), std::logic_error);
  EXPECT_THROW(run(RunKind::Parts, list_of(1), /*html=*/true), std::logic_error);
}

struct StopCase {
  const char* name;
  RunKind kind;
  bool html;
  std::string input;
};

class StoppedRun : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedRun, EndsAfterTheItemsDoneWithEveryOneReported) {
  const StopCase& c = GetParam();
  const RunResult whole = run(c.kind, c.input, c.html, 1000, 5);
  EXPECT_FALSE(whole.stopped);
  ASSERT_EQ(whole.reports.size(), 5u);
  for (std::size_t i = 0; i < whole.reports.size(); ++i) {
    EXPECT_EQ(whole.reports[i].done, i + 1);
    EXPECT_EQ(whole.reports[i].expected, 5u) << "the expected count is passed on";
  }

  // No expected count is given here, so the stop cannot lean on it.
  const RunResult part = run(c.kind, c.input, c.html, 2);
  EXPECT_TRUE(part.stopped);
  EXPECT_EQ(part.reports.size(), 2u) << "nothing after the stop";
  if (c.html) {
    // Two entries formatted as in the whole run; the rest of the document
    // follows as read, so it is still whole.
    const std::size_t second = whole.output.find("<li>", whole.output.find("<li>") + 1);
    // The third "<li>" of the whole run marks where the two finished entries end.
    const std::size_t cut = whole.output.find("<li>", second + 1);
    ASSERT_NE(cut, std::string::npos) << whole.output;
    EXPECT_EQ(part.output.substr(0, cut), whole.output.substr(0, cut));
    // Formatting changes the length of an entry, so `cut` is no position in the input. The tail is
    // matched from the end instead: as many last characters of the input as the output has after
    // `cut`.
    EXPECT_EQ(part.output.substr(cut), c.input.substr(c.input.size() - (part.output.size() - cut)));
    EXPECT_NE(part.output, whole.output);
  } else {
    // The first two lines of the whole run, complete.
    EXPECT_EQ(lines_in(part.output), 2u) << part.output;
    EXPECT_EQ(whole.output.rfind(part.output, 0), 0u) << part.output;
  }
}

// The arguments are worked out while tests are registered, so step1_of(5) runs step 1 before the
// first test starts.
INSTANTIATE_TEST_SUITE_P(EveryKind, StoppedRun,
                         ::testing::Values(StopCase{"Format", RunKind::Format, false, list_of(5)},
                                           StopCase{"FormatHtml", RunKind::Format, true,
                                                    html_list_of(5)},
                                           StopCase{"Step1", RunKind::Step1, false, list_of(5)},
                                           StopCase{"Step2", RunKind::Step2, false, step1_of(5)},
                                           StopCase{"Parts", RunKind::Parts, false, list_of(5)}),
                         [](const ::testing::TestParamInfo<StopCase>& param_info) {
                           // Becomes part of the test's name, so it must be unique and made of
                           // letters, digits or underscores.
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace bramblet
