// What bramblet-cli prints for --help, --version and --list-options.
#pragma once

#include <ostream>

namespace bramblet::cli {

void print_usage(std::ostream& out);
void print_version(std::ostream& out);
// Every option with its description, value type, values and default.
void print_options(std::ostream& out);

}  // namespace bramblet::cli
