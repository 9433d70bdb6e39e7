// bramblet-cli: the command-line front end, for batch use, scripts and tests.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "run.hpp"
#include "stderr_log.hpp"
#include "support/diagnostics.hpp"
#include "support/log.hpp"

int main(int argc, char** argv) {
  // Standard streams are read and written line by line; stdio need not see them.
  std::ios::sync_with_stdio(false);
  // Reading a line of standard input would otherwise flush the result first:
  // a system call for every line of a list piped in. Typed input has its
  // lines written at once anyway.
  std::cin.tie(nullptr);
  // Diagnostics and log records go to standard error, never among the result.
  // std::clog buffers them (a list can give a diagnostic for every other
  // line); a log record flushes it, so that everything keeps its order.
  bramblet::set_diagnostic_stream(std::clog);
  bramblet::log::root().set_level(bramblet::log::Level::Warning);
  bramblet::log::root().add_handler(std::make_shared<bramblet::cli::StreamLogHandler>(std::clog));
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = bramblet::cli::run(args);
  std::clog.flush();
  return status;
}
