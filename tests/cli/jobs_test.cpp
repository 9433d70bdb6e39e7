// --jobs N formats on N threads and writes what one thread writes, byte for
// byte, diagnostics included, on the real lists with the real journal list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.hpp"
#include "common/test_data.hpp"

namespace bramblet::testing {
namespace {

namespace fs = std::filesystem;

TEST(CliJobs, SharedListsGiveTheSameResultOnTwoThreads) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  // All the shared lists in one input: each run loads the journal list once.
  const fs::path all_lists = fs::path(::testing::TempDir()) / "bramblet_jobs_all_lists.txt";
  {
    std::ofstream out(all_lists, std::ios::binary);
    for (const auto& entry : fs::directory_iterator(data / "references"))
      if (entry.path().extension() == ".txt") out << read_file(entry.path());
  }
  const std::string journals =
      "--journals=" + (data / "journals" / "Journal_abbreviations.csv").string();
  const std::vector<std::vector<std::string>> option_sets{
      {},
      {"--set", "InitialsBefore=true", "--set", "JournalNameForm=Abbrev", "--set",
       "RemoveIssue=true", "--set", "KeepNumbering=true", "--set", "RemoveDoi=true"}};
  for (const auto& options : option_sets) {
    SCOPED_TRACE(::testing::PrintToString(options));
    std::vector<std::string> args{journals};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(all_lists.string());
    const CliResult one = run_cli(args);
    ASSERT_EQ(one.status, 0) << one.err;
    args.insert(args.begin(), "--jobs=2");
    const CliResult two = run_cli(args);
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_TRUE(two.out == one.out) << "--jobs=2 changed the result";
    EXPECT_TRUE(two.err == one.err) << "--jobs=2 changed the diagnostics";
  }
  fs::remove(all_lists);
}

}  // namespace
}  // namespace bramblet::testing
