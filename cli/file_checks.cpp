/*
 * Compares the named files with each other and checks their type before a run opens them, throwing
 * UsageError on a conflict. Standard streams are left out, as they have no path to examine.
 */
#include "file_checks.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace bramblet::cli {
namespace fs = std::filesystem;

namespace {

bool names_a_file(const std::optional<std::string>& path) {
  return path && *path != kStandardStream;
}

void refuse_irregular_input(const std::string& input) {
  std::error_code ec;
  const fs::file_status status = fs::status(input, ec);
  // A missing file has a status that does not count as existing, so it passes.
  if (fs::exists(status) && !fs::is_regular_file(status))
    throw UsageError("File " + input + " is not a regular file (give - to read standard input)");
}

void refuse_output_that_is(const std::string& output, const std::string& input) {
  std::error_code ec;
  // Compares the files themselves, not the spelling of the paths. If either is missing the result
  // is false, so a new output file passes.
  if (fs::equivalent(output, input, ec))
    throw UsageError("the output file " + output + " is the same file as the input file " + input);
}

}  // namespace

void refuse_unsafe_files(const Arguments& args) {
  if (args.input != kStandardStream) refuse_irregular_input(args.input);
  if (!names_a_file(args.output)) return;
  if (args.input != kStandardStream) refuse_output_that_is(*args.output, args.input);
  if (args.journals) refuse_output_that_is(*args.output, *args.journals);
}

}  // namespace bramblet::cli
