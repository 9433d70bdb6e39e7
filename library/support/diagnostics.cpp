#include "support/diagnostics.hpp"

#include <iostream>

namespace bramblet {
namespace {
std::ostream* current = &std::cout;
}

std::ostream& diagnostic_stream() { return *current; }
void set_diagnostic_stream(std::ostream& stream) { current = &stream; }

}  // namespace bramblet
