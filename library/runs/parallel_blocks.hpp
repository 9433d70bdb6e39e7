// The plain-text runs on several threads (one step, step 1 and step 2): the
// input is read ahead in blocks of lines, each block is parsed and formatted
// on a thread of its own, and the blocks are written in input order, so that
// the result is the same, byte for byte, as that of the run on one thread.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>

#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "ports/journal_finder.hpp"
#include "references/drivers.hpp"
#include "support/run_control.hpp"

namespace bramblet {

// The threads a run may use: `requested`, or every core for 0.
std::size_t thread_count(std::size_t requested);

// Block boundaries: a block closes after this many lines or code points,
// whichever comes first, so that memory stays bounded by the blocks in flight.
struct BlockLimits {
  std::size_t lines = 2048;
  std::size_t code_points = std::size_t{1} << 20;
};

// process_reference_file on `threads` threads (at least 1). At most `threads`
// blocks are formatted or wait to be written while one more is read. A DOI-only line attaches to
// the reference before it across block edges as within a block. `doi` is shared by all threads,
// asked by at most kMostConcurrentLookups of them at once, and must be safe
// for that. A failure stops the run after the lines before it, as on one
// thread. The control is asked
// before each block and told of each item written.
void process_reference_file_in_blocks(std::istream& input, OutputTarget output,
                                      const OptionsDict& options, const JournalFinder* matcher,
                                      DoiLookup* doi, std::size_t threads,
                                      RunControl* control = nullptr, BlockLimits limits = {});

// txt_first_step on `threads` threads, in the same blocks.
void txt_first_step_in_blocks(std::istream& input, OutputTarget output,
                              const JournalFinder* matcher, std::size_t threads,
                              RunControl* control = nullptr, BlockLimits limits = {});

// txt_second_step on `threads` threads; a form and the line of its attached
// DOI stay in one block. `doi` is shared as in the one-step run.
void txt_second_step_in_blocks(std::istream& input, OutputTarget output, const OptionsDict& options,
                               const JournalFinder* matcher, DoiLookup* doi, std::size_t threads,
                               RunControl* control = nullptr, BlockLimits limits = {});

}  // namespace bramblet
