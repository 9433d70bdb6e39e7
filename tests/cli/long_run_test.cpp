// Long runs of bramblet-cli against a slow or vanishing Crossref stand-in:
// interrupted runs keep their lines, a service that goes away leaves every
// line formatted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "cli_runner.hpp"
#include "crossref_stub.hpp"

namespace bramblet::testing {
namespace {

namespace fs = std::filesystem;

const std::string kJournals = "--journals=" + cli_fixture("journals.csv").string();

// `count` references, each without a DOI, so that each is looked up.
fs::path write_list(const fs::path& dir, int count) {
  // The number makes each title different, so a lost, repeated or reordered line shows in the
  // output, and no reference can be served by the answer to another. The stream closes on return,
  // so the caller can hand the path to another process at once.
  const fs::path list = dir / "list.txt";
  std::ofstream out(list);
  for (int i = 0; i < count; ++i)
    out << "Smith, J.K. (1998) A study of lizards number " << i << ". Zootaxa 12: 1-5\n";
  return list;
}

// Repeats the formatting the program applies to line i of write_list: a colon after the year, no
// space after the volume's colon, and the DOI in place of the final line end. For i = 3 the title
// ends in "number 3" and the line in "12:1-5 doi:10.5555/lizards".
std::string formatted_line(int i) {
  return "Smith, J.K. (1998): A study of lizards number " + std::to_string(i) +
         ". Zootaxa 12:1-5 doi:10.5555/lizards\n";
}

// Counts line ends, so a last line that was cut short is not counted. The cast is needed because
// std::count returns a signed type, while the callers compare with unsigned numbers.
std::size_t lines_in(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Gives each test a folder for its list, results and logs. The process id keeps test processes
// that run side by side apart; within one process the tests follow each other and TearDown clears
// the folder in between.
class LongRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("bramblet_long_run_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// The expected status follows the shell convention of 128 plus the signal number: SIGINT is 2 and
// gives 130, SIGTERM is 15 and gives 143.
struct SignalCase {
  const char* name;
  int signal_number;
  int status;
};

class Interrupted : public LongRun, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Interrupted, KeepsTheLinesWrittenInTheOutputFileAndSaysHowFar) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 absent";
  const fs::path log = dir / "requests";
  // Each of 30 lookups takes 0.2 s: the signal comes half-way through.
  CrossrefStub stub("10.5555/lizards", "anything",
                    {"--echo", "--delay", "0.2", "--log", log.string()});
  ASSERT_TRUE(stub.running());
  const fs::path list = write_list(dir, 30);
  const fs::path result = dir / "result.txt";
  // An older result is in place beforehand, so the comparison below also shows that the kept lines
  // replace it rather than follow it.
  std::ofstream(result) << "an older result\n";
  const pid_t pid = start_program(cli_binary(),
                                  {kJournals, "--set", "CrossrefAPI=Fuzzy", "--crossref-url",
                                   stub.url(), "-o", result.string(), list.string()},
                                  "/dev/null", dir / "stdout", dir / "stderr");
  ASSERT_GT(pid, 0);
  // Wait until the fifth request has arrived, then interrupt.
  for (int i = 0; i < 400 && lines_in(read_file(log)) < 5; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The wait above gives up after 400 polls of 25 ms, about 10 s, and the signal is then sent
  // anyway, so a program that never asks the service fails the checks below instead of hanging the
  // loop.
  kill(pid, GetParam().signal_number);
  int wait_status = 0;
  ASSERT_EQ(waitpid(pid, &wait_status, 0), pid);
  // The program has to catch the signal and exit by itself. A process killed by the signal would
  // fail here, although a shell would report the same number for it.
  ASSERT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), GetParam().status);

  const std::string written = read_file(result);
  const std::size_t done = lines_in(written);
  // Four and not five, since the fifth request may still be without its answer when the signal
  // arrives. The upper bound shows that the run really was cut short.
  EXPECT_GE(done, 4u);
  EXPECT_LT(done, 30u);
  std::string expected;
  // The expected text is built from the number of complete lines found, so the comparison fails on
  // a gap, a changed order or a piece of an unfinished line at the end.
  for (std::size_t i = 0; i < done; ++i) expected += formatted_line(static_cast<int>(i));
  EXPECT_EQ(written, expected);
  const std::string err = read_file(dir / "stderr");
  EXPECT_NE(err.find("interrupted after " + std::to_string(done) + " of 30 references; the " +
                     std::to_string(done) + " lines written are kept in " + result.string()),
            std::string::npos)
      << err;
  // No hidden file is left beside the result.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".result.txt")) << entry.path();
}

// The last argument names each case after its signal, so a failure is reported under SIGINT or
// SIGTERM instead of an index.
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT, 130},
                                           SignalCase{"SIGTERM", SIGTERM, 143}),
                         [](const ::testing::TestParamInfo<SignalCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The six references split into three answered, one whose connection fails and two that are not
// tried after it: 3 + 1 + 2 = 6. One failed lookup is enough for status 1, yet all six lines are
// still written.
TEST_F(LongRun, AServiceThatGoesAwayLeavesEveryLineFormattedAndExitsWithOne) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 absent";
  // Three answers, then the port closes.
  CrossrefStub stub("10.5555/lizards", "anything", {"--echo", "--answers", "3"});
  ASSERT_TRUE(stub.running());
  const fs::path list = write_list(dir, 6);
  const CliResult r = run_cli(
      {kJournals, "--set", "CrossrefAPI=Fuzzy", "--crossref-url", stub.url(), list.string()});
  EXPECT_EQ(r.status, 1) << r.err;
  std::string expected;
  for (int i = 0; i < 6; ++i) {
    std::string line = formatted_line(i);
    // The text removed is exactly 20 characters, counting the leading space, so the line end
    // stays. The length has to follow any change to the DOI.
    if (i >= 3) line.replace(line.find(" doi:10.5555/lizards"), 20, "");
    expected += line;
  }
  EXPECT_EQ(r.out, expected);
  EXPECT_NE(r.err.find("Error: 1 DOI lookup failed: cannot connect to the service"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("the 2 later lookups were not made"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("6 references, 3 DOIs added, 0 not found, 1 lookups failed\n"),
            std::string::npos)
      << r.err;
  // Standard error is no terminal here: no progress line.
  EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
}

// Without --echo the stub gives the same title to both requests. In Exact mode it matches
// reference 0 but not reference 1, hence one DOI added and one not found; a DOI that is not found
// leaves the status at 0.
TEST_F(LongRun, TheSummaryComesOnlyWhenLookupsRan) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 absent";
  CrossrefStub stub("10.5555/lizards", "A study of lizards number 0");
  ASSERT_TRUE(stub.running());
  const fs::path list = write_list(dir, 2);
  const CliResult looked_up = run_cli(
      {kJournals, "--set", "CrossrefAPI=Exact", "--crossref-url", stub.url(), list.string()});
  EXPECT_EQ(looked_up.status, 0) << looked_up.err;
  EXPECT_NE(looked_up.err.find("2 references, 1 DOIs added, 1 not found, 0 lookups failed\n"),
            std::string::npos)
      << looked_up.err;
  const CliResult plain = run_cli({kJournals, list.string()});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
}

// The answers are kept in the XDG cache folder: a second run with other
// options asks the service nothing, unless --no-cache.
TEST_F(LongRun, ASecondRunTakesTheAnswersFromTheCache) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 absent";
  const fs::path log = dir / "requests";
  CrossrefStub stub("10.5555/lizards", "anything", {"--echo", "--log", log.string()});
  ASSERT_TRUE(stub.running());
  const fs::path list = write_list(dir, 2);
  // Runs the same list with extra options put before the file name and returns the exit status, or
  // -1 when the program did not exit normally, which no exit status can equal.
  auto run_with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args{kJournals,  "--set", "CrossrefAPI=Fuzzy",       "--crossref-url",
                                  stub.url(), "-o",    (dir / "out.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(list.string());
    // One cache folder for all three runs.
    const pid_t pid =
        start_program(cli_binary(), args, "/dev/null", dir / "stdout", dir / "stderr");
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run_with({}), 0) << read_file(dir / "stderr");
  // The log grows over the whole test, so the counts are running totals: 2 after the first run,
  // still 2 after the cached one, and 4 once --no-cache has asked for both again.
  EXPECT_EQ(lines_in(read_file(log)), 2u);
  EXPECT_EQ(run_with({"--set", "YearFormat=Period"}), 0);
  EXPECT_EQ(lines_in(read_file(log)), 2u) << "answered from the cache";
  const std::string second = read_file(dir / "out.txt");
  EXPECT_NE(second, formatted_line(0) + formatted_line(1)) << "the other options took effect";
  EXPECT_EQ(lines_in(second), 2u);
  // Looks for the DOI at the end of both lines. Stepping one character past a match makes the next
  // search find the following one instead of the same one again.
  for (std::size_t at = 0, found = 0; found < 2; ++found, ++at) {
    at = second.find(" doi:10.5555/lizards\n", at);
    ASSERT_NE(at, std::string::npos) << second;
  }
  EXPECT_EQ(run_with({"--no-cache"}), 0);
  EXPECT_EQ(lines_in(read_file(log)), 4u);

  struct stat info {};
  ASSERT_EQ(::stat((dir / "cache" / "bramblet" / "crossref-answers.json").c_str(), &info), 0);
  // The mask drops the file type bits. What remains must be 0600, so only the owner can read or
  // write the stored answers.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LongRun, TheContactAddressComesFromTheOptionOrTheEnvironment) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "python3 absent";
  const fs::path log = dir / "requests";
  CrossrefStub stub("10.5555/lizards", "anything", {"--log", log.string()});
  ASSERT_TRUE(stub.running());
  const fs::path list = write_list(dir, 1);
  // The cache is off because both runs look up the same reference: an answer kept from the first
  // would leave the second without a request, and its address would not reach the log.
  const std::vector<std::string> args{kJournals,           "--no-cache",     "--set",
                                      "CrossrefAPI=Fuzzy", "--crossref-url", stub.url()};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> all = args;
    all.insert(all.end(), extra.begin(), extra.end());
    all.push_back(list.string());
    return all;
  };
  setenv("BRAMBLET_EMAIL", "from-env@example.org", 1);
  EXPECT_EQ(run_cli(with({})).status, 0);
  // The variable is still set during this run, so finding the given address in the log shows that
  // the option wins over the environment.
  EXPECT_EQ(run_cli(with({"--email", "given@example.org"})).status, 0);
  // The variable belongs to the test process itself and would otherwise carry over to programs
  // started later.
  unsetenv("BRAMBLET_EMAIL");
  const std::string requests = read_file(log);
  EXPECT_NE(requests.find("mailto:from-env@example.org"), std::string::npos) << requests;
  EXPECT_NE(requests.find("mailto:given@example.org"), std::string::npos) << requests;
  // An address without an @ is refused with status 2, unlike the runs above.
  EXPECT_EQ(run_cli(with({"--email", "nobody"})).status, 2);
}

}  // namespace
}  // namespace bramblet::testing
