// Runs the HTML driver on a real reference list with the real journal list,
// from the input file to the file "output", and prints the entries processed
// per second and the peak resident memory.
//   html_bench [list.html [journals.csv [runs]]]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "html/html_list.hpp"
#include "journals/journal_matcher.hpp"
#include "options/options_dict.hpp"
#include "references/drivers.hpp"
#include "support/diagnostics.hpp"
#include "text/line_reader.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of this process, in seconds: unlike the wall time it
// does not grow when other programs share the machine.
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// VmHWM of /proc/self/status, in kB.
long peak_resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

std::size_t count_entries(const std::filesystem::path& list) {
  std::ifstream input(list, std::ios::binary);
  bramblet::HTMLList entries(bramblet::read_all_text(input));
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : entries) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path data(BRAMBLET_SHARED_DATA_DIR);
  const std::filesystem::path list =
      argc > 1 ? std::filesystem::path(argv[1]) : data / "references" / "gold.html";
  const std::filesystem::path journals =
      argc > 2 ? std::filesystem::path(argv[2]) : data / "journals" / "Journal_abbreviations.csv";
  const int runs = argc > 3 ? std::stoi(argv[3]) : 20;
  // The parser's notes on unrecognised names would swamp the figures.
  std::ofstream discard;
  discard.setstate(std::ios::badbit);
  bramblet::set_diagnostic_stream(discard);

  std::printf("list: %s\njournals: %s\n", list.c_str(), journals.c_str());
  double start_cpu = cpu_seconds();
  const bramblet::JournalMatcher matcher(journals);
  std::printf("journal list loaded in %.0f ms (processor time)\n",
              (cpu_seconds() - start_cpu) * 1e3);

  std::string pattern = std::filesystem::temp_directory_path() / "bramblet-html-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path dir(pattern);

  bramblet::OptionsDict options = bramblet::default_options();
  options.set_flag(bramblet::Options::HtmlFormat, true);
  const std::size_t entries = count_entries(list);

  double best_cpu = 1e300;
  double total_cpu = 0;
  double total_wall = 0;
  for (int run = 0; run < runs; ++run) {
    const auto wall = Clock::now();
    start_cpu = cpu_seconds();
    std::ifstream input(list, std::ios::binary);
    bramblet::process_reference_html(input, dir, options, &matcher, nullptr);
    const double cpu = cpu_seconds() - start_cpu;
    total_wall += std::chrono::duration<double>(Clock::now() - wall).count();
    total_cpu += cpu;
    if (cpu < best_cpu) best_cpu = cpu;
  }
  const auto output_size = std::filesystem::file_size(dir / "output");
  std::filesystem::remove_all(dir);

  std::printf("%zu entries per run, %d runs, output %ju bytes\n", entries, runs,
              static_cast<std::uintmax_t>(output_size));
  std::printf("entries per second: %.0f (mean processor time), %.0f (best run), %.0f (wall)\n",
              static_cast<double>(entries * runs) / total_cpu,
              static_cast<double>(entries) / best_cpu,
              static_cast<double>(entries * runs) / total_wall);
  std::printf("peak resident memory (VmHWM): %ld kB\n", peak_resident_kb());
  return 0;
}
