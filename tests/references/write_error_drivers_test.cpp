// Every driver reports a result it cannot write in the same way: an
// OutputError whose message begins with "cannot", whether the file cannot be
// created or the stream stops taking lines part-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>

#include "options/options_dict.hpp"
#include "references/drivers.hpp"
#include "references/output_lines.hpp"

namespace bramblet {
namespace {

// Takes `room` characters, then refuses every further one.
class FullBuffer : public std::streambuf {
 public:
  explicit FullBuffer(std::size_t room) : room_(room) {}

 protected:
  // No put area is ever set, so the stream hands characters here one at a time. Returning eof is
  // what makes the ostream set badbit. not_eof(c) keeps a success from looking like eof, even if c
  // itself is eof.
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return traits_type::not_eof(c);
  }

 private:
  std::size_t room_;
};

OptionsDict html_options() {
  OptionsDict options = default_options();
  options.set_flag(Options::HtmlFormat, true);
  return options;
}

// The std::function members hide the different argument lists of the drivers, so both tests can
// run each row through the same two calls.
struct Driver {
  const char* name;
  std::string input;
  std::function<void(std::istream&, OutputTarget)> to_stream;
  // Takes a folder, not a file: the test expects the driver to add kOutputFileName itself.
  std::function<void(std::istream&, const std::filesystem::path&)> to_folder;
  // GoogleTest finds this friend by argument-dependent lookup and shows the name in failure
  // messages instead of the raw bytes of the struct.
  friend void PrintTo(const Driver& d, std::ostream* os) { *os << d.name; }
};

// Lambdas are used because each driver name is called with either an OutputTarget or a path.
// StepTwo needs input of its own, with "* " before each note.
const Driver kDrivers[] = {
    {"OneStep", "Note 1\nNote 2\nNote 3\n",
     [](std::istream& in, OutputTarget out) {
       process_reference_file(in, out, default_options(), nullptr, nullptr);
     },
     [](std::istream& in, const std::filesystem::path& dir) {
       process_reference_file(in, dir, default_options(), nullptr, nullptr);
     }},
    {"StepOne", "Note 1\nNote 2\nNote 3\n",
     [](std::istream& in, OutputTarget out) {
       txt_first_step(in, out, default_options(), nullptr);
     },
     [](std::istream& in, const std::filesystem::path& dir) {
       txt_first_step(in, dir, default_options(), nullptr);
     }},
    {"StepTwo", "* Note 1\n* Note 2\n* Note 3\n",
     [](std::istream& in, OutputTarget out) {
       txt_second_step(in, out, default_options(), nullptr, nullptr);
     },
     [](std::istream& in, const std::filesystem::path& dir) {
       txt_second_step(in, dir, default_options(), nullptr, nullptr);
     }},
    {"Html", "<html><body><ul>\n<li>Note 1</li>\n<li>Note 2</li>\n</ul></body></html>\n",
     [](std::istream& in, OutputTarget out) {
       process_reference_html(in, out, html_options(), nullptr, nullptr);
     },
     [](std::istream& in, const std::filesystem::path& dir) {
       process_reference_html(in, dir, html_options(), nullptr, nullptr);
     }},
};

// Turns each outcome into a text, so a single EXPECT_EQ tells the right error, a wrong exception
// and no exception apart. OutputError has to be caught first, or the std::exception handler could
// take it and add its prefix. Something thrown that is not a std::exception passes through to
// GoogleTest.
template <class Run>
std::string output_error_of(Run run) {
  try {
    run();
  } catch (const OutputError& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("not an OutputError: ") + e.what();
  }
  return "no error";
}

class DriverWriteError : public ::testing::TestWithParam<Driver> {};

TEST_P(DriverWriteError, AStreamThatStopsTakingLinesIsAnOutputError) {
  std::istringstream input(GetParam().input);
  // "Note 1" alone has six characters, so five run out before even one such line is through.
  FullBuffer full(5);
  std::ostream output(&full);
  EXPECT_EQ(output_error_of([&] { GetParam().to_stream(input, OutputTarget{output}); }),
            "cannot write the result");
}

TEST_P(DriverWriteError, AFolderWhereNoFileCanBeCreatedIsAnOutputError) {
  std::istringstream input(GetParam().input);
  // Two levels are absent, "x" and the folder above it. The test depends on nothing else having
  // created them.
  const auto missing = std::filesystem::temp_directory_path() / "bramblet-no-such-folder" / "x";
  EXPECT_EQ(output_error_of([&] { GetParam().to_folder(input, missing); }),
            "cannot create " + (missing / kOutputFileName).string());
}

// The name becomes part of the test name, so it must be unique in kDrivers and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllDrivers, DriverWriteError, ::testing::ValuesIn(kDrivers),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace bramblet
