// A read that fails part-way must fail the reader with the reason, never end
// the input early: for every way a text input is read, with the failure
// inside a line, and with the standard file buffer on a real read error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include "common/failing_input.hpp"
#include "text/input_read_error.hpp"
#include "text/line_reader.hpp"

namespace bramblet {
namespace {

using testing::FailingInput;
using ::testing::HasSubstr;
using testing::ReadFailure;

// Reads the whole input the way one reader does.
struct Reader {
  const char* name;
  std::function<void(std::istream&)> read_all;
  friend void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }
};

void read_lines(std::istream& input) {
  LineReader reader(input);
  for (std::u32string line; reader.next(line);) {
  }
}

const Reader kReaders[] = {
    {"LineReader", read_lines},
    {"WholeText", [](std::istream& input) { read_all_text(input); }},
    {"WholeBytes", [](std::istream& input) { read_all_bytes(input); }},
};

// Many short lines; UTF-16 input takes the reader's other road.
std::string list_bytes(bool utf16) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "Smith, J. (2001) Line " + std::to_string(i) + ".\r\n";
  if (!utf16) return text;
  std::string bytes = "\xFF\xFE";
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

using ReadCase = std::tuple<Reader, ReadFailure, bool /* utf16 */>;

class FailedRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FailedRead, ThrowsWithTheReasonInsteadOfEndingTheInput) {
  const auto& [reader, failure, utf16] = GetParam();
  const std::string bytes = list_bytes(utf16);
  FailingInput input(bytes, bytes.size() / 2 + 3, failure);
  try {
    reader.read_all(input);
    FAIL() << "the input ended quietly after " << input.buffer().served() << " of " << bytes.size()
           << " bytes";
  } catch (const InputReadError& e) {
    EXPECT_EQ(e.reason(), testing::reason_of(failure));
    EXPECT_EQ(e.message_for("/data/refs.txt"),
              std::string("cannot read /data/refs.txt: ") + testing::reason_of(failure));
  }
}

INSTANTIATE_TEST_SUITE_P(AllReaders, FailedRead,
                         ::testing::Combine(::testing::ValuesIn(kReaders),
                                            ::testing::Values(ReadFailure::SystemError,
                                                              ReadFailure::OutOfMemory),
                                            ::testing::Bool()),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param).name) + "_" +
                                  testing::name_of(std::get<1>(param_info.param)) +
                                  (std::get<2>(param_info.param) ? "_Utf16" : "_Utf8");
                         });

// The lines before the failure are delivered; the failure comes in place of
// the next line, not in place of the end.
TEST(FailedRead, LinesBeforeTheFailureAreDelivered) {
  FailingInput input("one\ntwo\nthree and more\n", 10, ReadFailure::SystemError);
  LineReader reader(input);
  std::u32string line;
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, U"one");
  ASSERT_TRUE(reader.next(line));
  EXPECT_EQ(line, U"two");
  EXPECT_THROW(reader.next(line), InputReadError);
}

// The caller's stream keeps the exception mask it had.
TEST(FailedRead, StreamKeepsItsExceptionMask) {
  std::istringstream input("a\nb\n");
  LineReader reader(input);
  for (std::u32string line; reader.next(line);) {
  }
  EXPECT_EQ(input.exceptions(), std::ios::goodbit);
}

// The standard file buffer on a file whose read() fails with EIO: reading
// this process's own memory from address 0.
TEST(FailedRead, RealReadErrorOfAFile) {
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    std::ifstream file("/proc/self/mem", std::ios::binary);
    if (!file.is_open()) GTEST_SKIP() << "/proc/self/mem cannot be opened here";
    try {
      reader.read_all(file);
      FAIL() << "the read error looked like an empty file";
    } catch (const InputReadError& e) {
      EXPECT_THAT(e.reason(), HasSubstr("Input/output error"));
    }
  }
}

}  // namespace
}  // namespace bramblet
