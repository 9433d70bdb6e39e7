/*
 * Picks the driver for a run and turns an abandoned item into an ordinary stop. Both run_driver
 * overloads pass through run_until_stopped, which holds the catch, into dispatch, which checks for
 * a refusal first and then chooses by kind, HTML option and thread count. The output stays a
 * template parameter down to that switch, so a stream and a folder share it. The block runs write
 * to a stream only, so for a folder the file is created just before them.
 */
#include "runs/run_driver.hpp"

#include <fstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "references/output_lines.hpp"
#include "references/parts_listing.hpp"
#include "runs/parallel_blocks.hpp"
#include "runs/run_policy.hpp"

namespace bramblet {
namespace {

// Runs before any driver is chosen, so a refused run has read no input and created no file when
// this throws.
void refuse_refused(RunKind kind, const OptionsDict& options) {
  if (const auto why = refusal(kind, options)) throw std::logic_error(std::string(*why));
}

// The plain-text runs that several threads share: one step, step 1, step 2.
void run_in_blocks(RunKind kind, std::istream& input, OutputTarget output,
                   const OptionsDict& options, const RunCollaborators& with, std::size_t threads) {
  switch (kind) {
    case RunKind::Step1:
      txt_first_step_in_blocks(input, output, with.journal_list, threads, with.control);
      return;
    case RunKind::Step2:
      txt_second_step_in_blocks(input, output, options, with.journal_list, with.doi_lookup, threads,
                                with.control);
      return;
    // Format ends up here; dispatch handles Parts and the HTML run without coming to this
    // function.
    default:
      process_reference_file_in_blocks(input, output, options, with.journal_list, with.doi_lookup,
                                       threads, with.control);
      return;
  }
}

void run_in_blocks(RunKind kind, std::istream& input, const std::filesystem::path& output_dir,
                   const OptionsDict& options, const RunCollaborators& with, std::size_t threads) {
  // The file lives until the blocks are written and closes on return or when an exception passes
  // through. Wrapping it in an OutputTarget selects the stream overload above, not this one again.
  std::ofstream file = create_output_file(output_dir);
  run_in_blocks(kind, input, OutputTarget{file}, options, with, threads);
}

// Output is an OutputTarget or a folder: every driver takes both.
template <class Output>
void dispatch(RunKind kind, std::istream& input, Output&& output, const OptionsDict& options,
              const RunCollaborators& with) {
  refuse_refused(kind, options);
  switch (kind) {
    case RunKind::Format:
      // HTML is tested before the thread count, so with.threads has no effect on it. For plain
      // text, 0 becomes the number of cores: with 8 cores the run goes in blocks, while a count of
      // 1 takes the sequential driver.
      if (options.flag(Options::HtmlFormat))
        process_reference_html(input, output, options, with.journal_list, with.doi_lookup,
                               with.control);
      else if (const std::size_t threads = thread_count(with.threads); threads > 1)
        run_in_blocks(kind, input, output, options, with, threads);
      else
        process_reference_file(input, output, options, with.journal_list, with.doi_lookup,
                               with.control);
      return;
    case RunKind::Step1:
      if (const std::size_t threads = thread_count(with.threads); threads > 1)
        run_in_blocks(kind, input, output, options, with, threads);
      else
        txt_first_step(input, output, options, with.journal_list, with.control);
      return;
    case RunKind::Step2:
      if (const std::size_t threads = thread_count(with.threads); threads > 1)
        run_in_blocks(kind, input, output, options, with, threads);
      else
        txt_second_step(input, output, options, with.journal_list, with.doi_lookup, with.control);
      return;
    case RunKind::Parts:
      // Output is deduced as a reference, since callers pass an lvalue, so the comparison needs
      // decay_t to match. The choice is made at compile time because an OutputTarget is no folder
      // in which to create a file.
      if constexpr (std::is_same_v<std::decay_t<Output>, OutputTarget>) {
        list_parts(input, output, with.journal_list, with.control);
      } else {
        std::ofstream file = create_output_file(output);
        list_parts(input, OutputTarget{file}, with.journal_list, with.control);
      }
      return;
  }
}

template <class Output>
void run_until_stopped(RunKind kind, std::istream& input, Output&& output,
                       const OptionsDict& options, const RunCollaborators& with) {
  // Only RunAbandoned ends here. Any other exception, the logic_error of a refused run included,
  // goes on to the caller, and the control is then not told to stop.
  try {
    dispatch(kind, input, output, options, with);
  } catch (const RunAbandoned&) {
    // The lines before the abandoned item are written and complete.
    if (with.control != nullptr) with.control->stop();
  }
}

}  // namespace

void run_driver(RunKind kind, std::istream& input, OutputTarget output, const OptionsDict& options,
                const RunCollaborators& with) {
  run_until_stopped(kind, input, output, options, with);
  // Also reached after an abandoned item, because run_until_stopped has caught it, so the lines
  // already written are flushed. Other exceptions leave before this.
  output.stream.flush();
}

void run_driver(RunKind kind, std::istream& input, const std::filesystem::path& output_dir,
                const OptionsDict& options, const RunCollaborators& with) {
  // No flush here: the file stream is opened and owned further down, and this level knows only the
  // folder.
  run_until_stopped(kind, input, output_dir, options, with);
}

}  // namespace bramblet
