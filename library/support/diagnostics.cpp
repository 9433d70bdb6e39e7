/*
 * Chooses the diagnostics stream: the calling thread's own if set, otherwise the one shared by the
 * process.
 */
#include "support/diagnostics.hpp"

#include <iostream>

namespace bramblet {
namespace {
std::ostream* current = &std::cout;
thread_local std::ostream* this_thread = nullptr;
}  // namespace

std::ostream& diagnostic_stream() { return this_thread != nullptr ? *this_thread : *current; }
void set_diagnostic_stream(std::ostream& stream) { current = &stream; }

// Remembering the previous stream lets these objects nest, provided they end in reverse order.
ThreadDiagnostics::ThreadDiagnostics(std::ostream& stream) : previous_(this_thread) {
  this_thread = &stream;
}

ThreadDiagnostics::~ThreadDiagnostics() { this_thread = previous_; }

}  // namespace bramblet
