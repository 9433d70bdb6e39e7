#include "run.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "arguments.hpp"
#include "collaborators.hpp"
#include "file_checks.hpp"
#include "help_text.hpp"
#include "html/html_list.hpp"
#include "interruption.hpp"
#include "options/option_names.hpp"
#include "progress_line.hpp"
#include "references/drivers.hpp"
#include "runs/expected_items.hpp"
#include "runs/guarded_lookup.hpp"
#include "runs/run_driver.hpp"
#include "runs/run_policy.hpp"
#include "runs/user_texts.hpp"
#include "support/atomic_file.hpp"
#include "support/log.hpp"
#include "text/input_read_error.hpp"

namespace bramblet::cli {
namespace fs = std::filesystem;
namespace {

constexpr const char* kProgram = "bramblet-cli";

OptionsDict options_from(const Arguments& args) {
  OptionsDict options = default_options();
  for (const std::string& assignment : args.assignments) {
    try {
      apply_assignment(options, assignment);
    } catch (const OptionNameError& e) {
      throw UsageError(std::string("--set: ") + e.what());
    }
  }
  if (args.html) options.set_flag(Options::HtmlFormat, true);
  return options;
}

std::istream& open_input(const Arguments& args, std::ifstream& file) {
  if (args.input == kStandardStream) return std::cin;
  std::error_code ec;
  if (!fs::is_directory(args.input, ec)) file.open(args.input, std::ios::binary);
  if (!file.is_open()) throw UsageError("File " + args.input + " cannot be opened");
  return file;
}

// Lines go to standard output, or to a hidden file beside the result file
// that takes the result's place when the run ends, also when it is
// interrupted or fails part-way (see commit_output). So an existing file is
// never left half overwritten by a run that could not write.
// `line_by_line`: each line is written the moment it is made, for runs whose
// lines come slowly (DOI lookups, a person typing them): a run killed
// outright then leaves every line it made. Other runs write in blocks, which
// costs a system call per block instead of one per line.
OutputTarget open_output(const Arguments& args, std::optional<AtomicFile>& file,
                         bool line_by_line) {
  if (!args.output || *args.output == kStandardStream) return OutputTarget{std::cout, line_by_line};
  try {
    file.emplace(*args.output);
  } catch (const std::system_error& e) {
    throw UsageError("output file " + *args.output + " cannot be created: " + e.code().message());
  }
  return OutputTarget{file->stream(), line_by_line};
}

std::string where_written(const Arguments& args) {
  return args.output && *args.output != kStandardStream ? "in " + *args.output
                                                        : "on standard output";
}

// Stopped by a signal: how far the run got.
int report_interruption(const Arguments& args, const RunProgress& progress, int signal_number) {
  std::string how_far = std::to_string(progress.done);
  if (progress.expected) how_far += " of " + std::to_string(*progress.expected);
  std::clog << kProgram << ": interrupted after " << how_far << " references; the " << progress.done
            << " lines written are kept " << where_written(args) << std::endl;
  return exit_status_after(signal_number);
}

// The run's lookups, counted; a failure lets the run go on without them.
struct RunLookups {
  std::unique_ptr<DoiLookup> client;
  std::unique_ptr<GuardedDoiLookup> guarded;
};

// The summary of the lookups, and status 1 when any failed, so that scripts
// notice that DOIs are missing.
int report_lookups(const RunLookups& lookups, const RunProgress& progress, int status) {
  if (!lookups.guarded) return status;
  const LookupCounts& counts = lookups.guarded->counts();
  if (counts.failed > 0) BRAMBLET_LOG_ERROR(user_texts::lookup_failure_report(counts));
  std::clog << user_texts::lookup_summary(progress.done, counts) << std::endl;
  return counts.failed > 0 && status == kExitSuccess ? kExitFailure : status;
}

std::optional<std::size_t> expected_items(const Arguments& args, const OptionsDict& options) {
  if (args.input == kStandardStream) return std::nullopt;
  return count_expected_items(args.kind, options, args.input);
}

// What was written stays written, also after a failure part-way; only a
// result that could not be written leaves the target as it was.
int commit_output(const Arguments& args, std::optional<AtomicFile>& file, int status) {
  if (!file) return status;
  try {
    file->commit();
  } catch (const std::system_error& e) {
    BRAMBLET_LOG_ERROR("the output file " + *args.output +
                       " cannot be written: " + e.code().message() + "; it is left as it was");
    return kExitFailure;
  }
  return status;
}

int process_into(const Arguments& args, std::optional<AtomicFile>& output_file) {
  const OptionsDict options = options_from(args);
  if (const auto why = refusal(args.kind, options)) {
    // The parts listing is this tool's own: asking it of an HTML list is a
    // usage error. Step 1 of an HTML list fails as in the desktop program.
    if (args.kind == RunKind::Parts) throw UsageError(std::string(*why));
    std::clog << *why << std::endl;
    return kExitFailure;
  }
  std::ifstream input_file;
  std::istream& input = open_input(args, input_file);
  const std::string_view input_path =
      args.input == kStandardStream ? std::string_view() : std::string_view(args.input);
  if (warns_of_html_extension(args.kind, options, input_path))
    BRAMBLET_LOG_WARNING(std::string(user_texts::kHtmlExtensionWarning));
  const auto stop_requested = [] { return interrupting_signal() != 0; };
  RunLookups lookups;
  ProgressLine progress_line(std::clog);
  RunControl control(
      [&](const RunProgress& progress) {
        progress_line.show(progress.done, progress.expected,
                           lookups.guarded ? lookups.guarded->counts().added : 0);
      },
      stop_requested, expected_items(args, options));
  int status = kExitSuccess;
  try {
    const std::unique_ptr<JournalFinder> matcher = load_journals(args, options);
    lookups.client = make_doi_lookup(args, options, stop_requested);
    if (lookups.client) {
      lookups.guarded = std::make_unique<GuardedDoiLookup>(*lookups.client, [](const std::string&) {
        return AfterLookupFailure::ContinueWithoutDois;
      });
      progress_line.turn_on(standard_error_is_terminal());
    }
    const bool typed = args.input == kStandardStream && ::isatty(STDIN_FILENO) == 1;
    const OutputTarget output = open_output(args, output_file, lookups.guarded || typed);
    run_driver(args.kind, input, output, options,
               RunCollaborators{matcher.get(), lookups.guarded.get(), &control, args.jobs});
  } catch (const UsageError&) {
    throw;
  } catch (const StepOrderViolated& e) {
    progress_line.clear();
    BRAMBLET_LOG_ERROR(user_texts::step_order_message(e.what()));
    status = kExitFailure;
  } catch (const ListStructureError&) {
    status = kExitFailure;  // already logged where it was found
  } catch (const InputReadError& e) {
    progress_line.clear();
    // The lines written before the failure stay; the result is not complete.
    BRAMBLET_LOG_ERROR(
        e.message_for(args.input == kStandardStream ? "standard input" : args.input));
    status = kExitFailure;
  } catch (const std::exception& e) {
    progress_line.clear();
    BRAMBLET_LOG_ERROR(e.what());
    status = kExitFailure;
  }
  progress_line.clear();
  status = report_lookups(lookups, control.progress(), status);
  if (interrupting_signal() != 0)
    return report_interruption(args, control.progress(), interrupting_signal());
  return status;
}

int process(const Arguments& args) {
  refuse_unsafe_files(args);
  catch_interruptions();
  std::optional<AtomicFile> output_file;
  const int status = process_into(args, output_file);
  return commit_output(args, output_file, status);
}

// --help and the like succeed only when their text was written.
int print_information(void (*print)(std::ostream&)) {
  errno = 0;
  print(std::cout);
  std::cout.flush();
  if (std::cout) return kExitSuccess;
  const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
  std::clog << kProgram << ": standard output cannot be written" << reason << std::endl;
  return kExitFailure;
}

}  // namespace

int run(const std::vector<std::string>& raw_args) {
  try {
    const Arguments args = parse_arguments(raw_args);
    if (args.help) return print_information(print_usage);
    if (args.version) return print_information(print_version);
    if (args.list_options) return print_information(print_options);
    return process(args);
  } catch (const UsageError& e) {
    std::clog << kProgram << ": " << e.what() << "\nTry '" << kProgram << " --help'." << std::endl;
    return kExitUsage;
  }
}

}  // namespace bramblet::cli
