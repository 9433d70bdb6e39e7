// An input whose reading fails part-way is a failed run, never a short result
// reported as success: the program names the file and the system's reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"

namespace bramblet::testing {
namespace {

using ::testing::HasSubstr;

// Reading this file fails with EIO at once: the reader's own memory at
// address 0. It is a regular file to every check made before reading.
constexpr const char* kUnreadable = "/proc/self/mem";

TEST(ReadError, EveryModeFailsWithTheFileAndTheReason) {
  if (!std::ifstream(kUnreadable).is_open()) GTEST_SKIP() << kUnreadable << " cannot be opened";
  const std::vector<std::vector<std::string>> modes = {{"--no-journals"},
                                                       {"--no-journals", "--step1"},
                                                       {"--no-journals", "--step2"},
                                                       {"--no-journals", "--html"}};
  for (std::vector<std::string> args : modes) {
    args.push_back(kUnreadable);
    SCOPED_TRACE(args[args.size() - 2]);
    const CliResult result = run_cli(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                HasSubstr(std::string("cannot read ") + kUnreadable + ": Input/output error"));
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace bramblet::testing
