// Every driver fails with the reason when its input cannot be read to the
// end, and what it wrote before the failure stays written; a list cut short
// by a read error is never processed as if it were complete.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include "common/failing_input.hpp"
#include "options/options_dict.hpp"
#include "references/drivers.hpp"
#include "text/input_read_error.hpp"

namespace bramblet {
namespace {

using testing::FailingInput;
using testing::ReadFailure;

constexpr int kLines = 300;

struct Driver {
  const char* name;
  std::string input;  // kLines lines, each written as one output line
  std::function<void(std::istream&, OutputTarget)> run;
  friend void PrintTo(const Driver& d, std::ostream* os) { *os << d.name; }
};

std::string numbered_lines(const std::string& prefix) {
  std::string text;
  for (int i = 0; i < kLines; ++i) text += prefix + std::to_string(i) + "\n";
  return text;
}

std::string html_list() {
  std::string text = "<html><body><ul>\n";
  for (int i = 0; i < kLines; ++i) text += "<li>Note " + std::to_string(i) + "</li>\n";
  return text + "</ul></body></html>\n";
}

OptionsDict html_options() {
  OptionsDict options = default_options();
  options.set_flag(Options::HtmlFormat, true);
  return options;
}

const Driver kDrivers[] = {
    {"OneStep", numbered_lines("Note "),
     [](std::istream& in, OutputTarget out) {
       process_reference_file(in, out, default_options(), nullptr, nullptr);
     }},
    {"StepOne", numbered_lines("Note "),
     [](std::istream& in, OutputTarget out) {
       txt_first_step(in, out, default_options(), nullptr);
     }},
    {"StepTwo", numbered_lines("* Note "),
     [](std::istream& in, OutputTarget out) {
       txt_second_step(in, out, default_options(), nullptr, nullptr);
     }},
    {"Html", html_list(),
     [](std::istream& in, OutputTarget out) {
       process_reference_html(in, out, html_options(), nullptr, nullptr);
     }},
};

using DriverCase = std::tuple<Driver, ReadFailure>;

class DriverReadError : public ::testing::TestWithParam<DriverCase> {};

TEST_P(DriverReadError, FailsAndKeepsWhatWasWritten) {
  const auto& [driver, failure] = GetParam();
  // A complete run, to compare with.
  std::istringstream whole(driver.input);
  std::ostringstream complete;
  driver.run(whole, OutputTarget{complete});

  FailingInput input(driver.input, driver.input.size() / 3, failure);
  std::ostringstream partial;
  try {
    driver.run(input, OutputTarget{partial});
    ADD_FAILURE() << "the run ended as if the input were complete";
  } catch (const InputReadError& e) {
    EXPECT_EQ(e.reason(), testing::reason_of(failure));
  }
  // A prefix of the complete result, and never all of it.
  EXPECT_LT(partial.str().size(), complete.str().size());
  EXPECT_EQ(complete.str().compare(0, partial.str().size(), partial.str()), 0);
}

INSTANTIATE_TEST_SUITE_P(AllDrivers, DriverReadError,
                         ::testing::Combine(::testing::ValuesIn(kDrivers),
                                            ::testing::Values(ReadFailure::SystemError,
                                                              ReadFailure::OutOfMemory)),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param).name) + "_" +
                                  testing::name_of(std::get<1>(param_info.param));
                         });

// The plain-text drivers write each line as it is read: the lines before the
// failure are in the output.
TEST(DriverReadError, LinesReadBeforeTheFailureAreWritten) {
  FailingInput input(numbered_lines("Note "), 200, ReadFailure::SystemError);
  std::ostringstream out;
  EXPECT_THROW(
      process_reference_file(input, OutputTarget{out}, default_options(), nullptr, nullptr),
      InputReadError);
  EXPECT_NE(out.str().find("* Note 10\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace bramblet
