// The run on several threads writes what the run on one thread writes, byte
// for byte, wherever the block edges fall; its threads ask the DOI lookup one
// at a time; and a failure part-way leaves the same lines.
#include "runs/parallel_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "options/options_dict.hpp"
#include "references/drivers.hpp"
#include "references/two_step.hpp"

namespace bramblet {
namespace {

constexpr const char* kReference =
    "Smith, J. & Jones, K. (1998) A study of lizards in the desert. J. Zool. 12: 100-110.";
constexpr const char* kOtherReference =
    "Brown, A. (2004) Sand and wind in dunes. Geomorphology 7: 1-9.";
constexpr const char* kDoiLine = "doi:10.1000/xyz123";
constexpr const char* kUnrecognised = "Chapter 3";

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::string on_one_thread(const std::string& input, const OptionsDict& options,
                          DoiLookup* doi = nullptr) {
  std::istringstream in(input);
  std::ostringstream out;
  process_reference_file(in, OutputTarget{out}, options, nullptr, doi);
  return out.str();
}

std::string in_blocks(const std::string& input, const OptionsDict& options, std::size_t threads,
                      std::size_t block_lines, DoiLookup* doi = nullptr) {
  std::istringstream in(input);
  std::ostringstream out;
  process_reference_file_in_blocks(in, OutputTarget{out}, options, nullptr, doi, threads, nullptr,
                                   BlockLimits{block_lines, std::size_t{1} << 20});
  return out.str();
}

// A DOI-only line at every position of a list of references, unrecognised and
// blank lines, cut into blocks of every small size: the DOI attaches to the
// reference before it across the edges, and opens the list unattached.
TEST(ParallelBlocks, DoiLineAtEveryPositionAndBlockEdge) {
  const std::vector<std::string> base{kReference,      kUnrecognised,  "",
                                      kOtherReference, kReference,     "",
                                      kUnrecognised,   kOtherReference};
  const OptionsDict options = default_options();
  for (std::size_t at = 0; at <= base.size(); ++at) {
    std::vector<std::string> lines = base;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), kDoiLine);
    const std::string input = join_lines(lines);
    const std::string expected = on_one_thread(input, options);
    for (std::size_t block_lines = 1; block_lines <= 4; ++block_lines)
      for (std::size_t threads : {2, 3}) {
        SCOPED_TRACE("DOI line at " + std::to_string(at) + ", blocks of " +
                     std::to_string(block_lines) + " lines, " + std::to_string(threads) +
                     " threads");
        EXPECT_EQ(in_blocks(input, options, threads, block_lines), expected);
      }
  }
}

TEST(ParallelBlocks, DoiLinesInARowAndListsWithoutReferences) {
  const OptionsDict options = default_options();
  const std::vector<std::vector<std::string>> lists{
      {kDoiLine, kDoiLine, kReference, kDoiLine, kDoiLine, kDoiLine},
      {kUnrecognised, "", kUnrecognised, kDoiLine},
      {"", "", ""},
      {},
      {kReference, "", "", "", "", "", kDoiLine}};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const std::string input = join_lines(lists[i]);
    for (std::size_t block_lines = 1; block_lines <= 3; ++block_lines) {
      SCOPED_TRACE("list " + std::to_string(i) + ", blocks of " + std::to_string(block_lines));
      EXPECT_EQ(in_blocks(input, options, 2, block_lines), on_one_thread(input, options));
    }
  }
}

std::string step_one(const std::string& input, std::size_t threads = 1,
                     std::size_t block_lines = 2048) {
  std::istringstream in(input);
  std::ostringstream out;
  if (threads == 1)
    txt_first_step(in, OutputTarget{out}, default_options(), nullptr);
  else
    txt_first_step_in_blocks(in, OutputTarget{out}, nullptr, threads, nullptr,
                             BlockLimits{block_lines, std::size_t{1} << 20});
  return out.str();
}

std::string step_two(const std::string& input, std::size_t threads = 1,
                     std::size_t block_lines = 2048, DoiLookup* doi = nullptr) {
  std::istringstream in(input);
  std::ostringstream out;
  OptionsDict options = default_options();
  if (doi != nullptr) options.set(Options::CrossrefAPI, CrossrefMatch::Exact);
  if (threads == 1)
    txt_second_step(in, OutputTarget{out}, options, nullptr, doi);
  else
    txt_second_step_in_blocks(in, OutputTarget{out}, options, nullptr, doi, threads, nullptr,
                              BlockLimits{block_lines, std::size_t{1} << 20});
  return out.str();
}

// Both steps on threads: a DOI-only line at every position, blocks of every
// small size. Step 1 attaches it across block edges; step 2 keeps a form and
// the line of its DOI in one block.
TEST(ParallelBlocks, TwoStepsWriteWhatOneThreadWrites) {
  const std::vector<std::string> base{
      kReference, kUnrecognised, "", kOtherReference, kReference, kUnrecognised, kOtherReference};
  for (std::size_t at = 0; at <= base.size(); ++at) {
    std::vector<std::string> lines = base;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), kDoiLine);
    const std::string input = join_lines(lines);
    const std::string first = step_one(input);
    const std::string second = step_two(first);
    for (std::size_t block_lines = 1; block_lines <= 3; ++block_lines)
      for (std::size_t threads : {2, 3}) {
        SCOPED_TRACE("DOI line at " + std::to_string(at) + ", blocks of " +
                     std::to_string(block_lines) + " lines, " + std::to_string(threads) +
                     " threads");
        EXPECT_EQ(step_one(input, threads, block_lines), first);
        EXPECT_EQ(step_two(first, threads, block_lines), second);
      }
  }
}

// A step-2 input that is no step-1 result fails at the same line, after the
// same lines, on threads as on one.
TEST(ParallelBlocks, StepTwoFailsAfterTheSameLines) {
  const std::string first = step_one(join_lines({kReference, kDoiLine, kOtherReference}));
  const std::string input = first + first + "not a form\n" + first;
  std::istringstream in1(input);
  std::ostringstream out1;
  EXPECT_THROW(txt_second_step(in1, OutputTarget{out1}, default_options(), nullptr, nullptr),
               StepOrderViolated);
  for (std::size_t block_lines : {1, 2, 4}) {
    SCOPED_TRACE("blocks of " + std::to_string(block_lines));
    std::istringstream in2(input);
    std::ostringstream out2;
    try {
      txt_second_step_in_blocks(in2, OutputTarget{out2}, default_options(), nullptr, nullptr, 2,
                                nullptr, BlockLimits{block_lines, 1 << 20});
      ADD_FAILURE() << "no failure";
    } catch (const StepOrderViolated& e) {
      EXPECT_EQ(e.line_number(), 7u);
    }
    EXPECT_EQ(out2.str(), out1.str());
  }
}

// Counts the lookups under way at once; fails for a title that holds
// `failing_word`. Each lookup waits a little for `company` lookups under way
// together, so that the threads reach the limit even on a busy machine.
class CountingLookup final : public DoiLookup {
 public:
  explicit CountingLookup(std::u32string failing_word = U"", int company = 1)
      : failing_word_(failing_word), company_(company) {}
  std::optional<std::u32string> doi_from_title(std::u32string_view title, bool) override {
    const int now = ++running_;
    int seen = most_;
    while (now > seen && !most_.compare_exchange_weak(seen, now)) {
    }
    const auto given_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (running_ < company_ && std::chrono::steady_clock::now() < given_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    --running_;
    if (!failing_word_.empty() && title.find(failing_word_) != std::u32string_view::npos)
      throw std::runtime_error("lookup failed");
    return U"doi:10.1/found";
  }
  int most_at_once() const { return most_; }

 private:
  std::u32string failing_word_;
  const int company_;
  std::atomic<int> running_{0};
  std::atomic<int> most_{0};
};

// `count` references told apart by a number («number7»), with `other` in
// place of every one whose number is `at` modulo `every`.
std::string numbered_references(int count, int every, int at, std::string_view other) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(i % every == at ? std::string(other)
                                    : "Smith, J. (1998) Lizards of dune number" +
                                          std::to_string(i) + ". J. Zool. 12: 100-110.");
  return join_lines(lines);
}

OptionsDict with_lookups() {
  OptionsDict options = default_options();
  options.set(Options::CrossrefAPI, CrossrefMatch::Exact);
  return options;
}

// Three lookups at once whatever the threads, never more than the threads.
TEST(ParallelBlocks, AtMostThreeLookupsAtOnceAndNoMoreThanTheThreads) {
  const std::string input = numbered_references(48, 5, 3, kDoiLine);
  const OptionsDict options = with_lookups();
  CountingLookup one_thread;
  const std::string expected = on_one_thread(input, options, &one_thread);
  struct Case {
    std::size_t threads;
    int most;
  };
  for (const Case c : {Case{2, 2}, Case{4, 3}, Case{8, 3}}) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads");
    CountingLookup shared(U"", c.most);
    EXPECT_EQ(in_blocks(input, options, c.threads, 2, &shared), expected);
    // Reached on any machine: each lookup waits for company.
    EXPECT_EQ(shared.most_at_once(), c.most);
  }
  // Step 2 shares its lookups the same way.
  const std::string first = step_one(input);
  CountingLookup step_two_thread;
  const std::string second = step_two(first, 1, 2048, &step_two_thread);
  CountingLookup step_two_shared(U"", 3);
  EXPECT_EQ(step_two(first, 4, 2, &step_two_shared), second);
  EXPECT_EQ(step_two_shared.most_at_once(), 3);
}

// The lines before a failed lookup are written, those after it not, as on one
// thread; the failure reaches the caller.
TEST(ParallelBlocks, FailureLeavesTheLinesBeforeIt) {
  const std::string input = numbered_references(12, 3, 1, kUnrecognised);
  const OptionsDict options = with_lookups();
  CountingLookup one_thread(U"number6");
  std::istringstream in1(input);
  std::ostringstream out1;
  EXPECT_THROW(process_reference_file(in1, OutputTarget{out1}, options, nullptr, &one_thread),
               std::runtime_error);
  ASSERT_NE(out1.str().find("number5"), std::string::npos);
  for (std::size_t block_lines : {1, 3, 5}) {
    SCOPED_TRACE("blocks of " + std::to_string(block_lines));
    CountingLookup blocks(U"number6");
    std::istringstream in2(input);
    std::ostringstream out2;
    EXPECT_THROW(
        process_reference_file_in_blocks(in2, OutputTarget{out2}, options, nullptr, &blocks, 2,
                                         nullptr, BlockLimits{block_lines, 1 << 20}),
        std::runtime_error);
    EXPECT_EQ(out2.str(), out1.str());
  }
}

}  // namespace
}  // namespace bramblet
