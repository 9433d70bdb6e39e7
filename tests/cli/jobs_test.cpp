// --jobs N formats on N threads and writes what one thread writes, byte for
// byte, on the real lists with the real journal list and every option set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "common/test_data.hpp"

namespace bramblet::testing {
namespace {

namespace fs = std::filesystem;

TEST(CliJobs, SharedListsGiveTheSameResultOnTwoThreads) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  const std::string journals =
      "--journals=" + (data / "journals" / "Journal_abbreviations.csv").string();
  const std::vector<std::vector<std::string>> option_sets{
      {},
      {"--set", "InitialsBefore=true", "--set", "JournalNameForm=Abbrev", "--set",
       "PageRangeSeparator=EnDash"},
      {"--set", "RemoveIssue=true", "--set", "KeepNumbering=true", "--set", "RemoveDoi=true"}};
  for (const auto& entry : fs::directory_iterator(data / "references")) {
    if (entry.path().extension() != ".txt") continue;
    for (const auto& options : option_sets) {
      SCOPED_TRACE(entry.path().filename().string() + " " + ::testing::PrintToString(options));
      std::vector<std::string> args{journals};
      args.insert(args.end(), options.begin(), options.end());
      args.push_back(entry.path().string());
      const CliResult one = run_cli(args);
      ASSERT_EQ(one.status, 0) << one.err;
      for (const char* jobs : {"--jobs=2", "--jobs=0"}) {
        std::vector<std::string> parallel_args{jobs};
        parallel_args.insert(parallel_args.end(), args.begin(), args.end());
        const CliResult parallel = run_cli(parallel_args);
        EXPECT_EQ(parallel.status, 0) << parallel.err;
        EXPECT_EQ(parallel.err, one.err);
        EXPECT_TRUE(parallel.out == one.out) << jobs << " changed the result";
      }
    }
  }
}

}  // namespace
}  // namespace bramblet::testing
