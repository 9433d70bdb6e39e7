// The driver that does the work of each kind of run: the plain-text or HTML
// one-step run for Format (by "HTML format"), the bracketed form for Step1,
// its reading back for Step2, the parts listing for Parts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>

#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "ports/journal_finder.hpp"
#include "references/drivers.hpp"
#include "runs/run_kind.hpp"
#include "support/run_control.hpp"

namespace bramblet {

// What a run works with besides its input and options; each may be absent.
struct RunCollaborators {
  const JournalFinder* journal_list = nullptr;
  DoiLookup* doi_lookup = nullptr;  // set up only when looks_up_dois says so
  RunControl* control = nullptr;
  // Threads of a plain-text run, one step or either of the two steps (0: one
  // per core); HTML and the parts listing use one.
  std::size_t threads = 1;
};

// Runs the driver of `kind` to its end, or until the control asks it to stop;
// an item abandoned half-way (RunAbandoned) ends the run like a stop.
// A run that refusal() refuses is a programming error (std::logic_error).
// Throws what the driver throws: StepOrderViolated, ListStructureError,
// OutputError, InputReadError and the failures of the collaborators.
void run_driver(RunKind kind, std::istream& input, OutputTarget output, const OptionsDict& options,
                const RunCollaborators& with);
// The same, writing the file "output" in the folder.
void run_driver(RunKind kind, std::istream& input, const std::filesystem::path& output_dir,
                const OptionsDict& options, const RunCollaborators& with);

}  // namespace bramblet
