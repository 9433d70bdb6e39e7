// The one kind of failure the DOI retrieval subsystem reports: a start-up
// file that cannot be read, or a lookup that could not be completed (no
// connection, time-out, an answer that cannot be used). The message says what
// went wrong and, for a lookup, for which title.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace bramblet {

class CrossrefError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A lookup that could not be completed, with the title and the reason apart.
class LookupFailure : public CrossrefError {
 public:
  LookupFailure(std::string title, std::string reason)
      : CrossrefError("DOI lookup failed for the title \"" + title + "\": " + reason),
        title_(std::move(title)),
        reason_(std::move(reason)) {}
  const std::string& title() const { return title_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string title_;
  std::string reason_;
};

}  // namespace bramblet
