// The lookups of a run: counted, a failure asked about once (also when
// several threads fail together), and a lookup abandoned for a stop ends the
// run after the lines before it.
#include "runs/guarded_lookup.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "crossref/crossref_error.hpp"
#include "options/options_dict.hpp"
#include "options/value_sets.hpp"
#include "runs/expected_items.hpp"
#include "runs/run_driver.hpp"
#include "runs/user_texts.hpp"
#include "support/run_control.hpp"

namespace bramblet {
namespace {

// Answers from a script, one entry per lookup: a DOI, "" for none, "fail"
// for a failure, "abandon" for a lookup abandoned by a stop.
class ScriptedLookup final : public DoiLookup {
 public:
  explicit ScriptedLookup(std::vector<std::string> script) : script_(std::move(script)) {}
  std::optional<std::u32string> doi_from_title(std::u32string_view, bool) override {
    // The counter moves on before the outcome is chosen, so failed and abandoned lookups use up an
    // entry too. at() throws std::out_of_range when the run asks more often than the script
    // allows, so a short script also checks that no extra lookup is made.
    const std::string next = script_.at(calls++);
    if (next == "fail") throw LookupFailure("Frogs", "cannot connect to the service");
    if (next == "abandon") throw RunAbandoned();
    if (next.empty()) return std::nullopt;
    // Widens byte by byte, which is right only for ASCII script entries.
    return std::u32string(next.begin(), next.end());
  }
  std::size_t calls = 0;

 private:
  std::vector<std::string> script_;
};

constexpr const char* kReference =
    "Smith, J. & Jones, K. (1998) A study of lizards in the desert. J. Zool. 12: 100-110.";

struct Outcome {
  std::string output;
  LookupCounts counts;
  bool stopped = false;
  // One reason per call of the handler, so an empty vector means it was never asked.
  std::vector<std::string> asked;
};

// Runs four identical references through a guarded lookup on one script. A script may be shorter
// than four entries when the run is expected to stop asking early.
Outcome run_lookups(std::vector<std::string> script, AfterLookupFailure answer) {
  ScriptedLookup inner(std::move(script));
  Outcome outcome;
  // The handler holds references to outcome and answer. Both outlive guarded, because outcome is
  // declared before it and answer is a parameter.
  GuardedDoiLookup guarded(inner, [&](const std::string& reason) {
    outcome.asked.push_back(reason);
    return answer;
  });
  OptionsDict options = default_options();
  options.set(Options::CrossrefAPI, CrossrefMatch::Exact);
  std::string list;
  for (int i = 0; i < 4; ++i) list += kReference + std::string("\n");
  std::istringstream in(list);
  std::ostringstream out;
  RunControl control({}, {});
  run_driver(RunKind::Format, in, OutputTarget{out}, options,
             RunCollaborators{nullptr, &guarded, &control});
  outcome.output = out.str();
  outcome.counts = guarded.counts();
  outcome.stopped = control.stopped();
  return outcome;
}

// Counts line ends, so a last line without a newline would not be included.
std::size_t lines_in(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(GuardedLookup, CountsWhatEachLookupCameTo) {
  const Outcome o = run_lookups({"doi:1", "", "doi:2", ""}, AfterLookupFailure::Stop);
  EXPECT_EQ(o.counts.added, 2u);
  EXPECT_EQ(o.counts.not_found, 2u);
  EXPECT_EQ(o.counts.failed, 0u);
  EXPECT_TRUE(o.asked.empty());
  EXPECT_EQ(user_texts::lookup_summary(4, o.counts),
            "4 references, 2 DOIs added, 2 not found, 0 lookups failed");
}

// The second lookup fails in both cases. Going on writes all 4 lines, and the last two references
// are counted as skipped. Stopping leaves only the line of "doi:1", with nothing skipped, because
// the run never gets to the later references.
TEST(GuardedLookup, AfterAFailureTheRunGoesOnWithoutLookupsOrStopsThere) {
  struct Case {
    const char* name;
    AfterLookupFailure answer;
    std::size_t lines;
    bool stopped;
    std::size_t skipped;
  };
  for (const Case& c : {Case{"go on", AfterLookupFailure::ContinueWithoutDois, 4, false, 2},
                        Case{"stop", AfterLookupFailure::Stop, 1, true, 0}}) {
    SCOPED_TRACE(c.name);
    const Outcome o = run_lookups({"doi:1", "fail", "doi:3", "doi:4"}, c.answer);
    EXPECT_EQ(o.asked,
              std::vector<std::string>{"cannot connect to the service (the title \"Frogs\")"});
    EXPECT_EQ(lines_in(o.output), c.lines);
    EXPECT_EQ(o.stopped, c.stopped);
    EXPECT_EQ(o.counts.added, 1u);
    EXPECT_EQ(o.counts.failed, 1u);
    EXPECT_EQ(o.counts.skipped, c.skipped);
  }
  // Of four references one is added and one fails, which leaves the 2 later lookups in the report.
  // The script has no third entry, so a further call to the inner lookup would throw.
  const Outcome o = run_lookups({"doi:1", "fail"}, AfterLookupFailure::ContinueWithoutDois);
  EXPECT_EQ(user_texts::lookup_failure_report(o.counts),
            "1 DOI lookup failed: cannot connect to the service (the title \"Frogs\"); the 2 "
            "later lookups were not made and those references were written without DOIs");
}

// The third lookup is abandoned, so the two finished lines stay and the fourth reference is not
// reached. The run counts as stopped although the handler was never asked.
TEST(GuardedLookup, AnAbandonedLookupEndsTheRunAfterTheLinesBeforeIt) {
  const Outcome o = run_lookups({"doi:1", "doi:2", "abandon"}, AfterLookupFailure::Stop);
  EXPECT_EQ(lines_in(o.output), 2u);
  EXPECT_TRUE(o.stopped);
  EXPECT_TRUE(o.asked.empty()) << "a stop is no failure";
  EXPECT_EQ(o.counts.failed, 0u);
}

// Fails every lookup once `together` of them are under way at the same time
// (or after a second), so that the failures meet.
class FailingTogether final : public DoiLookup {
 public:
  explicit FailingTogether(int together) : together_(together) {}
  std::optional<std::u32string> doi_from_title(std::u32string_view, bool) override {
    ++calls;
    // Guards arrived_. wait_for releases the lock while waiting, which lets the other threads come
    // in and be counted.
    std::unique_lock lock(mutex_);
    ++arrived_;
    met_.notify_all();
    // The time limit keeps the test from hanging if fewer lookups arrive than expected. arrived_
    // is never reset, so a lookup after the group has met would not wait.
    met_.wait_for(lock, std::chrono::seconds(1), [this] { return arrived_ >= together_; });
    throw LookupFailure("Frogs", "cannot connect to the service");
  }
  // Atomic because it is raised before the mutex is taken.
  std::atomic<int> calls{0};

 private:
  const int together_;
  int arrived_ = 0;
  std::mutex mutex_;
  std::condition_variable met_;
};

// Threads failing at the same moment: the handler is asked once, its answer
// holds for all of them and for the lookups after.
TEST(GuardedLookup, FailuresOnSeveralThreadsAskTheHandlerOnce) {
  struct Case {
    const char* name;
    AfterLookupFailure answer;
    // Stopping gives 4: the three threads and the one lookup made after them all end in
    // RunAbandoned.
    int abandoned;
    // Only the later lookup can be skipped; those of the three threads reached the service and
    // count as failed.
    std::size_t skipped_after;
  };
  constexpr int kThreads = 3;
  for (const Case& c : {Case{"go on", AfterLookupFailure::ContinueWithoutDois, 0, 1},
                        Case{"stop", AfterLookupFailure::Stop, kThreads + 1, 0}}) {
    SCOPED_TRACE(c.name);
    FailingTogether inner(kThreads);
    std::atomic<int> asked{0};
    GuardedDoiLookup guarded(inner, [&](const std::string&) {
      ++asked;
      // The others fail while the question is open.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return c.answer;
    });
    std::atomic<int> abandoned{0};
    // RunAbandoned must be caught inside the function, since an exception that leaves a thread's
    // function ends the whole process.
    const auto look_up = [&] {
      try {
        EXPECT_EQ(guarded.doi_from_title(U"Frogs", false), std::nullopt);
      } catch (const RunAbandoned&) {
        ++abandoned;
      }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) threads.emplace_back(look_up);
    // All threads must be done before the next call, so that it meets an answer already given
    // rather than an open question.
    for (auto& thread : threads) thread.join();
    look_up();
    EXPECT_EQ(asked, 1);
    // Still three after the fourth call, which shows that the guard settled that one without
    // asking inner.
    EXPECT_EQ(inner.calls, kThreads);
    EXPECT_EQ(abandoned, c.abandoned);
    const LookupCounts counts = guarded.counts();
    // Every failure is counted, even though only one of them led to a question.
    EXPECT_EQ(counts.failed, static_cast<std::size_t>(kThreads));
    EXPECT_EQ(counts.skipped, c.skipped_after);
    EXPECT_EQ(counts.first_failure, "cannot connect to the service (the title \"Frogs\")");
  }
}

TEST(ExpectedItems, CountsLinesWithTextOrListItems) {
  const auto dir = std::filesystem::temp_directory_path();
  // The process id keeps test processes running at the same time from sharing a file.
  const auto plain = dir / ("bramblet_expected_" + std::to_string(::getpid()) + ".txt");
  // The temporary ofstream closes at the end of the statement, so the text is on disk before it is
  // counted. The empty line and the one of blanks do not count, while "three" does without a line
  // end: 3.
  std::ofstream(plain) << "one\n\n  \t\ntwo\r\nthree";
  OptionsDict options = default_options();
  EXPECT_EQ(count_expected_items(RunKind::Format, options, plain), 3u);
  // Opening again truncates the file. Both spellings of li count, link does not, and the paragraph
  // is left out because there are list items: 2.
  std::ofstream(plain) << "<ol>\n<li>one</li><LI class=x>two</li>\n<link><p>x</p></ol>";
  options.set_flag(Options::HtmlFormat, true);
  EXPECT_EQ(count_expected_items(RunKind::Format, options, plain), 2u);
  // With no list items the paragraphs count instead, in either case, but pre does not: 2.
  std::ofstream(plain) << "<body><p>one</p><P>two</P><pre>x</pre></body>";
  EXPECT_EQ(count_expected_items(RunKind::Format, options, plain), 2u);
  std::filesystem::remove(plain);
  // A file that is gone gives no count at all, which is different from a count of 0.
  EXPECT_EQ(count_expected_items(RunKind::Format, options, plain), std::nullopt);
}

}  // namespace
}  // namespace bramblet
