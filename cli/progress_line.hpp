// The progress of a run that looks up DOIs, on one line of standard error
// that is rewritten in place ("12/200 references, 9 DOIs"); only when
// standard error is a terminal, so that logs and scripts never see it.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>

namespace bramblet::cli {

class ProgressLine {
 public:
  // Shows nothing until turned on.
  explicit ProgressLine(std::ostream& terminal) : terminal_(terminal) {}
  void turn_on(bool on) { on_ = on; }
  // At most a few times a second, and always for the last item.
  void show(std::size_t done, std::optional<std::size_t> expected, std::size_t dois);
  // Wipes the line, so that what follows starts on a clean line.
  void clear();

 private:
  std::ostream& terminal_;
  bool on_ = false;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

// Whether standard error is a terminal.
bool standard_error_is_terminal();

}  // namespace bramblet::cli
