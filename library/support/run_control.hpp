// How a long run tells how far it got and learns that it should stop. A
// driver asks before each reference whether to go on and reports each one
// done; a run told to stop ends after the lines it has written, which stay
// written and complete.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace bramblet {

// Thrown from inside an item when a stop was asked for and the item cannot be
// finished, such as a network request abandoned half-way. The item is not
// written; run_driver() ends the run there as if it had stopped before it.
class RunAbandoned : public std::runtime_error {
 public:
  RunAbandoned() : std::runtime_error("the run was stopped") {}
};

struct RunProgress {
  std::size_t done = 0;
  // Known when the front end counted the input before the run.
  std::optional<std::size_t> expected;
};

class RunControl {
 public:
  using ProgressReport = std::function<void(const RunProgress&)>;
  // May be asked from the run's thread while another thread sets it.
  using StopRequest = std::function<bool()>;

  RunControl() = default;
  RunControl(ProgressReport report, StopRequest stop_requested,
             std::optional<std::size_t> expected = std::nullopt)
      : report_(std::move(report)), stop_requested_(std::move(stop_requested)) {
    progress_.expected = expected;
  }

  // Before each item: false once a stop was asked for, and from then on.
  bool may_go_on() {
    if (!stopped_ && stop_requested_ && stop_requested_()) stopped_ = true;
    return !stopped_;
  }
  // After each item is written.
  void item_done() {
    ++progress_.done;
    if (report_) report_(progress_);
  }

  // Ends the run before the next item, whatever the stop request says.
  void stop() { stopped_ = true; }
  // Whether a stop was asked for; for work inside an item that can be
  // abandoned, such as a lookup.
  bool stop_requested() const { return stopped_ || (stop_requested_ && stop_requested_()); }

  const RunProgress& progress() const { return progress_; }
  // Whether the run ended because a stop was asked for.
  bool stopped() const { return stopped_; }

 private:
  ProgressReport report_;
  StopRequest stop_requested_;
  RunProgress progress_;
  bool stopped_ = false;
};

// Drivers take an optional control; these keep their loops plain.
inline bool may_go_on(RunControl* control) { return control == nullptr || control->may_go_on(); }
inline void item_done(RunControl* control) {
  if (control != nullptr) control->item_done();
}

}  // namespace bramblet
