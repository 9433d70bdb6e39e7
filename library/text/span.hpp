// A half-open range [start, stop) of code-point positions in one line.
#pragma once

#include <cstddef>
#include <ostream>

namespace bramblet {

struct Span {
  std::size_t start = 0;
  std::size_t stop = 0;

  std::size_t length() const { return stop - start; }
  bool empty() const { return start == stop; }
  friend bool operator==(const Span&, const Span&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << '[' << s.start << ", " << s.stop << ')';
}

}  // namespace bramblet
