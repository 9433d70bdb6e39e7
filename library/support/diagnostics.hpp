// Where the parser's diagnostics go. The desktop program keeps standard
// output; the command-line tool redirects them to standard error so that they
// never mix with a result written to standard output.
#pragma once

#include <ostream>

namespace bramblet {

std::ostream& diagnostic_stream();
void set_diagnostic_stream(std::ostream& stream);

}  // namespace bramblet
