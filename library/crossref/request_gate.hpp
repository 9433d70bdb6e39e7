// The pause Crossref asks for after an answer holds for every lookup that
// shares the client, not only for the one that received it: threads looking
// up at the same time keep together to the rate the service announced.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>

namespace bramblet {

class RequestGate {
 public:
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;

  // How long a request about to be sent at `now` waits first: until the last
  // pause asked for has passed, and at least that pause after the request
  // sent before it. The request's start is reserved, so that the next one
  // keeps its distance from it.
  Seconds wait_before_request(Clock::time_point now);

  // An answer received at `now` asked for `pause` before the next request.
  void paused(Clock::time_point now, Seconds pause);

 private:
  std::mutex mutex_;
  Clock::time_point open_at_{};
  std::optional<Clock::time_point> last_start_;
  Clock::duration spacing_{};
};

}  // namespace bramblet
