// The one kind of failure the DOI retrieval subsystem reports: a start-up
// file that cannot be read, or a lookup that could not be completed (no
// connection, time-out, an answer that cannot be used). The message says what
// went wrong and, for a lookup, for which title.
#pragma once

#include <stdexcept>
#include <string>

namespace bramblet {

class CrossrefError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace bramblet
