// Loads the real journal list and prints the load time, the peak resident
// memory and the time of one extract_journal on a 120-character text.
//   journal_bench [list.csv]
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "journals/journal_matcher.hpp"
#include "text/utf.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of this process, in ms: unlike the wall time it does not
// grow when other programs share the machine.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// VmHWM of /proc/self/status, in kB.
long peak_resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The mean time of one extract_journal over many calls.
double per_call_ns(const bramblet::JournalMatcher& matcher, std::u32string_view text) {
  constexpr int kCalls = 200000;
  std::size_t hits = 0;  // keeps the calls from being optimised away
  auto start = Clock::now();
  for (int i = 0; i < kCalls; ++i) hits += matcher.extract_journal(text).has_value();
  auto elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  return hits > kCalls ? 0 : elapsed / kCalls;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path list = argc > 1 ? std::filesystem::path(argv[1])
                                        : std::filesystem::path(BRAMBLET_SHARED_DATA_DIR) /
                                              "journals" / "Journal_abbreviations.csv";
  std::printf("list: %s\n", list.c_str());
  std::printf("peak resident memory before loading: %ld kB\n", peak_resident_kb());

  auto start = Clock::now();
  double cpu_start = cpu_ms();
  bramblet::JournalMatcher matcher(list);
  double load_cpu_ms = cpu_ms() - cpu_start;
  auto load_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("rows: %zu, trie nodes: %zu, trie bytes: %zu\n", matcher.table().size(),
              matcher.matcher().node_count(), matcher.matcher().memory_bytes());
  std::printf("load: %.1f ms (processor time %.1f ms)\n", load_ms, load_cpu_ms);
  std::printf("peak resident memory (VmHWM): %ld kB\n", peak_resident_kb());
  {
    // The phases of loading, each timed on its own.
    auto t0 = Clock::now();
    auto file = bramblet::journal_list::load(list);
    auto t1 = Clock::now();
    bramblet::journal_list::fill_missing(file);
    auto t2 = Clock::now();
    auto built = bramblet::journal_list::make_matcher(file);
    auto t3 = Clock::now();
    auto ms = [](auto a, auto b) {
      return std::chrono::duration<double, std::milli>(b - a).count();
    };
    std::printf("phases: load %.1f ms, fill_missing %.1f ms, make_matcher %.1f ms\n", ms(t0, t1),
                ms(t1, t2), ms(t2, t3));
  }

  const std::u32string texts[] = {
      // The article piece of a reference: title, then journal and volume.
      bramblet::from_utf8("The effects of temperature and rainfall on the breeding of common frogs "
                          "in upland ponds. Journal of Zoology 12: 100-105"),
      bramblet::from_utf8("Gene expression in developing limbs of the chick embryo, a study of "
                          "signalling centres and their targets. Genes Dev. 5:"),
      bramblet::from_utf8("Zzzz qqqq xxxx wwww vvvv kkkk zzzz qqqq xxxx wwww vvvv kkkk zzzz qqqq "
                          "xxxx wwww vvvv kkkk zzzz qqqq xxxx wwww vvvv kkkk zzz"),
  };
  for (const auto& text : texts) {
    double ns = per_call_ns(matcher, text);
    auto hit = matcher.extract_journal(text);
    std::printf("extract_journal on %zu characters: %.0f ns (%s)\n", text.size(), ns,
                hit ? bramblet::to_utf8(text.substr(hit->span.start, hit->span.length())).c_str()
                    : "no journal");
  }
  return 0;
}
