// Parses lines made of one fragment repeated, which once made a scan of the
// parser read the rest of the line from every place it tried, at two lengths.
// Linear cost shows as a tenfold time for the tenfold length (the O(N) fit).
//   long_line_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "journals/journal_matcher.hpp"
#include "references/reference.hpp"
#include "support/diagnostics.hpp"

namespace {

// A line is `before`, then copies of `unit`, then `after`. Only the middle part grows with the
// benchmark's length, so the text around it is the same at both sizes.
struct Hostile {
  const char* name;
  std::u32string before, unit, after;
};

const std::u32string kAfterJournal = U"Smith J (2001) Title of the paper. Nature ";

const Hostile kLines[] = {
    {"vol_after_journal", kAfterJournal, U"vol", U""},
    {"vol_digit_after_journal", kAfterJournal, U"vol1", U""},
    {"digit_paren_after_journal", kAfterJournal, U"1(", U""},
    {"paren_digit_after_journal", kAfterJournal, U"(1", U""},
    {"digit_space_paren_after_journal", kAfterJournal, U"1 (", U""},
    {"doi_labels_in_title", U"Smith J (2001) Title ", U"doi:", U" Nature 12: 1-5"},
    {"links_in_title", U"Smith J (2001) doi Title ", U"http:", U" Nature 12: 1-5 in"},
    {"et_al_in_authors", U"Smith J, ", U"et al", U" (2001) Title of it. Nature 12: 1-5"},
};

// Appends whole units until the repeated part has at least `length` characters, so it can
// overshoot: a unit of 7 at 30000 would give 4286 copies, 30002 characters. The units in kLines
// have 2 to 5 characters and fit 30000 and 300000 exactly. An empty unit would never end the loop.
std::u32string hostile_line(const Hostile& h, std::size_t length) {
  std::u32string line = h.before;
  while (line.size() < h.before.size() + length) line += h.unit;
  return line + h.after;
}

void parse_hostile(benchmark::State& state, const Hostile& h, const bramblet::JournalFinder* list) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const std::u32string line = hostile_line(h, length);
  // The line is built before this loop, so the timing covers parsing alone. DoNotOptimize keeps
  // the unused result from letting the compiler drop the call.
  for (auto _ : state) benchmark::DoNotOptimize(bramblet::Reference::parse(line, list));
  // N is the length of the repeated part, without `before` and `after`, which are short enough
  // beside 30000 characters not to disturb the fit.
  state.SetComplexityN(static_cast<benchmark::IterationCount>(length));
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path list_file =
      std::filesystem::path(BRAMBLET_SHARED_DATA_DIR) / "journals" / "Journal_abbreviations.csv";
  // Without the list the program ends with status 0, so a caller that checks the exit status sees
  // no failure.
  if (!std::filesystem::exists(list_file)) {
    std::cerr << "journal list absent: " << list_file << "\n";
    return 0;
  }
  // Registration stores only the address of this matcher, and the benchmarks first run in
  // RunSpecifiedBenchmarks, so it has to live beyond the loop that registers them.
  static const bramblet::JournalMatcher list(list_file);
  static std::ostringstream quiet;
  bramblet::set_diagnostic_stream(quiet);
  for (const auto& h : kLines)
    benchmark::RegisterBenchmark(h.name, parse_hostile, h, &list)
        ->Arg(30000)
        ->Arg(300000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
