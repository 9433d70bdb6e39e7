#include "stderr_log.hpp"

namespace bramblet::cli {

void StreamLogHandler::emit(const log::Record& record) {
  const char* label = record.level < log::Level::Error ? "Warning" : "Error";
  out_ << label << ": " << record.message << '\n' << std::flush;
}

}  // namespace bramblet::cli
