// --jobs N runs on N threads and writes what one thread writes, byte for byte,
// diagnostics included, on the real lists with the real journal list: one
// step, and each of the two steps.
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

// All the shared lists in one input: each run loads the journal list once. Each
// test has a file of its own, since ctest runs the tests side by side.
fs::path all_shared_lists(const fs::path& data) {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path all_lists = fs::path(::testing::TempDir()) / ("bramblet_jobs_" + test + ".txt");
  std::ofstream out(all_lists, std::ios::binary);
  for (const auto& entry : fs::directory_iterator(data / "references"))
    if (entry.path().extension() == ".txt") out << read_file(entry.path());
  return all_lists;
}

std::string journals_argument(const fs::path& data) {
  return "--journals=" + (data / "journals" / "Journal_abbreviations.csv").string();
}

TEST(CliJobs, SharedListsGiveTheSameResultOnTwoThreads) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  const fs::path all_lists = all_shared_lists(data);
  const std::string journals = journals_argument(data);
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

TEST(CliJobs, BothStepsGiveTheSameResultOnTwoThreads) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  const fs::path all_lists = all_shared_lists(data);
  const fs::path first = fs::path(::testing::TempDir()) / "bramblet_jobs_step1.txt";
  const std::string journals = journals_argument(data);
  const CliResult one = run_cli({journals, "--step1", all_lists.string()});
  ASSERT_EQ(one.status, 0) << one.err;
  const CliResult two = run_cli({"--jobs=2", journals, "--step1", all_lists.string()});
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_TRUE(two.out == one.out) << "--jobs=2 changed the result of step 1";
  EXPECT_TRUE(two.err == one.err) << "--jobs=2 changed the diagnostics of step 1";
  std::ofstream(first, std::ios::binary) << one.out;
  const CliResult second_one = run_cli({journals, "--step2", first.string()});
  ASSERT_EQ(second_one.status, 0) << second_one.err;
  const CliResult second_two = run_cli({"--jobs=2", journals, "--step2", first.string()});
  EXPECT_EQ(second_two.status, 0) << second_two.err;
  EXPECT_TRUE(second_two.out == second_one.out) << "--jobs=2 changed the result of step 2";
  EXPECT_TRUE(second_two.err == second_one.err) << "--jobs=2 changed the diagnostics of step 2";
  fs::remove(all_lists);
  fs::remove(first);
}

}  // namespace
}  // namespace bramblet::testing
