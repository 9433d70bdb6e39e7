// Where the parser's diagnostics go. The desktop program keeps standard
// output; the command-line tool redirects them to standard error so that they
// never mix with a result written to standard output.
#pragma once

#include <ostream>

namespace bramblet {

std::ostream& diagnostic_stream();
void set_diagnostic_stream(std::ostream& stream);

// While alive, the diagnostics of the current thread go to `stream` instead: a
// thread that parses part of a list collects its own, so that they can be
// written in input order.
class ThreadDiagnostics {
 public:
  explicit ThreadDiagnostics(std::ostream& stream);
  ~ThreadDiagnostics();
  ThreadDiagnostics(const ThreadDiagnostics&) = delete;
  ThreadDiagnostics& operator=(const ThreadDiagnostics&) = delete;

 private:
  std::ostream* previous_;
};

}  // namespace bramblet
