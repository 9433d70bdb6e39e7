#include "crossref/request_gate.hpp"

#include <algorithm>

namespace bramblet {

RequestGate::Seconds RequestGate::wait_before_request(Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  Clock::time_point start = std::max(now, open_at_);
  if (last_start_) start = std::max(start, *last_start_ + spacing_);
  last_start_ = start;
  return start - now;
}

void RequestGate::paused(Clock::time_point now, Seconds pause) {
  const auto length = std::chrono::duration_cast<Clock::duration>(pause);
  const std::lock_guard lock(mutex_);
  // The values of the latest answer alone; a longer pause asked by another
  // thread's answer still holds until it has passed.
  spacing_ = length;
  open_at_ = std::max(open_at_, now + length);
}

}  // namespace bramblet
