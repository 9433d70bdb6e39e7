#include "stderr_log.hpp"

#include <string>

namespace bramblet::cli {

void StreamLogHandler::emit(const log::Record& record) {
  const char* label = record.level < log::Level::Error ? "Warning" : "Error";
  // One write, so that records of threads looking up at once do not mix.
  out_ << (std::string(label) + ": " + record.message + '\n') << std::flush;
}

}  // namespace bramblet::cli
