// Which DOI text from the service may be written into a reference.
#pragma once

#include <string_view>

namespace bramblet {

// Printable characters without white space, starting with "10." and holding a
// "/". Anything else (a line feed, an escape sequence, a NUL) would break the
// output line or reach the user's terminal.
bool is_usable_doi(std::string_view doi);

}  // namespace bramblet
