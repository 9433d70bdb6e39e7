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

// Runs the program as asked on one thread, then with --jobs=2: both succeed
// and write the same bytes and diagnostics. `of` names the run in messages.
void expect_same_on_two_threads(std::vector<std::string> args, const std::string& of,
                                CliResult& one) {
  one = run_cli(args);
  ASSERT_EQ(one.status, 0) << one.err;
  args.insert(args.begin(), "--jobs=2");
  const CliResult two = run_cli(args);
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_TRUE(two.out == one.out) << "--jobs=2 changed the result" << of;
  EXPECT_TRUE(two.err == one.err) << "--jobs=2 changed the diagnostics" << of;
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
    CliResult one;
    expect_same_on_two_threads(args, "", one);
    if (HasFatalFailure()) return;
  }
  fs::remove(all_lists);
}

TEST(CliJobs, BothStepsGiveTheSameResultOnTwoThreads) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  const fs::path all_lists = all_shared_lists(data);
  const fs::path first = fs::path(::testing::TempDir()) / "bramblet_jobs_step1.txt";
  const std::string journals = journals_argument(data);
  CliResult one;
  expect_same_on_two_threads({journals, "--step1", all_lists.string()}, " of step 1", one);
  if (HasFatalFailure()) return;
  std::ofstream(first, std::ios::binary) << one.out;
  CliResult second;
  expect_same_on_two_threads({journals, "--step2", first.string()}, " of step 2", second);
  fs::remove(all_lists);
  fs::remove(first);
}

}  // namespace
}  // namespace bramblet::testing
