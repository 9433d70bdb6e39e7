// Parses every line of the real reference lists without a journal list and
// prints lines per second.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "references/reference.hpp"
#include "support/diagnostics.hpp"
#include "text/text_utils.hpp"
#include "text/utf.hpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path dir =
      argc > 1 ? fs::path(argv[1]) : fs::path(BRAMBLET_SHARED_DATA_DIR) / "references";
  // Every line is read, decoded and normalised before the clock starts, so the rate printed at the
  // end measures parsing and not file access.
  std::vector<std::u32string> lines;
  // Looks only at the directory itself, not at folders below it, and skips whatever does not end
  // in .txt.
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string raw;
    while (std::getline(in, raw)) {
      auto line = bramblet::normalize_space(bramblet::trim_end(bramblet::from_utf8(raw)));
      if (!line.empty()) lines.push_back(line);
    }
  }
  // Stops here with status 1, since a rate computed over no lines would say nothing.
  if (lines.empty()) {
    std::cerr << "no reference lines found in " << dir << "\n";
    return 1;
  }
  std::ostringstream quiet;
  bramblet::set_diagnostic_stream(quiet);
  std::size_t references = 0, parsed = 0;
  const auto start = std::chrono::steady_clock::now();
  const int rounds = 10;
  for (int round = 0; round < rounds; ++round)
    for (const auto& line : lines) {
      ++parsed;
      // Counts over all rounds, so the total is divided by `rounds` when printed: 480 recognised
      // lines give 4800 here and 480 in the output. `parsed` is not divided, because the measured
      // seconds cover all rounds too.
      if (bramblet::Reference::parse(line)) ++references;
    }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "lines: " << lines.size() << " x " << rounds
            << " rounds, references: " << references / rounds << "\n"
            << "parse without journal list: "
            << static_cast<long>(static_cast<double>(parsed) / seconds) << " lines/s\n";
}
