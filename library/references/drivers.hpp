// The processing drivers: each reads an input list and writes the file
// "output" in the directory it is given, one line or entry the moment it is
// produced, so that a failure part-way leaves what was written before it.
// Inputs are byte streams, decoded as UTF-8 with invalid bytes replaced; a
// line feed, a carriage return with a line feed, or a lone carriage return
// ends a line. Output is UTF-8 with "\n" after each line.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "ports/journal_finder.hpp"
#include "support/run_control.hpp"

namespace bramblet {

// Where a driver writes its lines: a file, or standard output for the
// command-line tool (which flushes every line so that results stream).
struct OutputTarget {
  std::ostream& stream;
  bool flush_each_line = false;
};

// Every driver takes an optional RunControl: it asks it before each reference
// whether to go on and reports each one done. A stopped run ends after the
// lines written so far, its output complete and flushed.

// The name of the file every driver writes in its directory.
inline constexpr const char* kOutputFileName = "output";

// One-step run over a plain-text list.
void process_reference_file(std::istream& input, const std::filesystem::path& output_dir,
                            const OptionsDict& options, const JournalFinder* matcher,
                            DoiLookup* doi, RunControl* control = nullptr);
void process_reference_file(std::istream& input, OutputTarget output, const OptionsDict& options,
                            const JournalFinder* matcher, DoiLookup* doi,
                            RunControl* control = nullptr);

// A step-2 input line that is not in the bracketed form. `line_number`
// counts from 1.
class StepOrderViolated : public std::runtime_error {
 public:
  explicit StepOrderViolated(std::size_t line_number);
  std::size_t line_number() const { return line_number_; }

 private:
  std::size_t line_number_;
};

// Step 1: every reference in the bracketed form.
void txt_first_step(std::istream& input, const std::filesystem::path& output_dir,
                    const OptionsDict& options, const JournalFinder* matcher,
                    RunControl* control = nullptr);
void txt_first_step(std::istream& input, OutputTarget output, const OptionsDict& options,
                    const JournalFinder* matcher, RunControl* control = nullptr);

// Step 2: a step-1 file read back and formatted. Throws StepOrderViolated.
void txt_second_step(std::istream& input, const std::filesystem::path& output_dir,
                     const OptionsDict& options, const JournalFinder* matcher, DoiLookup* doi,
                     RunControl* control = nullptr);
void txt_second_step(std::istream& input, OutputTarget output, const OptionsDict& options,
                     const JournalFinder* matcher, DoiLookup* doi, RunControl* control = nullptr);

// One-step run over an HTML list.
void process_reference_html(std::istream& input, const std::filesystem::path& output_dir,
                            const OptionsDict& options, const JournalFinder* matcher,
                            DoiLookup* doi, RunControl* control = nullptr);
void process_reference_html(std::istream& input, OutputTarget output, const OptionsDict& options,
                            const JournalFinder* matcher, DoiLookup* doi,
                            RunControl* control = nullptr);

}  // namespace bramblet
