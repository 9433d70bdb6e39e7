// Log records on standard error, so that they never mix with a result on
// standard output.
#pragma once

#include <ostream>

#include "support/log.hpp"

namespace bramblet::cli {

// Writes "Warning: message" or "Error: message" and a line end.
class StreamLogHandler : public log::Handler {
 public:
  explicit StreamLogHandler(std::ostream& out) : out_(out) {}
  void emit(const log::Record& record) override;

 private:
  std::ostream& out_;
};

}  // namespace bramblet::cli
