// The command line of bramblet-cli.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runs/run_kind.hpp"

namespace bramblet::cli {

// A command line that cannot be run: exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Arguments {
  RunKind kind = RunKind::Format;
  bool html = false;
  std::vector<std::string> assignments;  // "NAME=VALUE", in the order given
  std::optional<std::string> output;     // absent or "-": standard output
  std::optional<std::string> journals;
  bool no_journals = false;
  std::optional<std::string> crossref_url;
  std::optional<std::string> email;  // the contact address sent to Crossref
  bool no_cache = false;             // ask Crossref even what it answered before
  std::size_t jobs = 1;              // 0: one thread per core
  bool help = false;
  bool version = false;
  bool list_options = false;
  std::string input;  // a path, or "-" for standard input
};

// "-": standard input as INPUT, standard output as the -o path.
inline constexpr const char* kStandardStream = "-";

// Throws UsageError for an unknown option, a missing value, a missing or
// second INPUT, or options that exclude each other.
Arguments parse_arguments(const std::vector<std::string>& args);

}  // namespace bramblet::cli
