/*
 * Redraws one terminal line as references are finished, at most about every 100 ms, and wipes it
 * before other messages are written.
 */
#include "progress_line.hpp"

#include <unistd.h>

namespace bramblet::cli {

void ProgressLine::show(std::size_t done, std::optional<std::size_t> expected, std::size_t dois) {
  if (!on_) return;
  const auto now = std::chrono::steady_clock::now();
  const bool last = expected && done >= *expected;
  // The first call and the last item skip the wait; without an expected count no item is known to
  // be last.
  if (shown_ && !last && now - last_ < std::chrono::milliseconds(100)) return;
  last_ = now;
  shown_ = true;
  terminal_ << "\r\x1b[K" << done;
  if (expected) terminal_ << '/' << *expected;
  terminal_ << " references, " << dois << " DOIs" << std::flush;
}

void ProgressLine::clear() {
  if (!shown_) return;
  terminal_ << "\r\x1b[K" << std::flush;
  shown_ = false;
}

bool standard_error_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace bramblet::cli
