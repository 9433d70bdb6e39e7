// An input whose reads fail part-way, as a disk that returns EIO or memory that
// runs out: the stream buffer serves its bytes a few at a time and, once the
// given number has been served, throws what a failing buffer throws (the
// standard file buffer throws std::ios_base::failure with the system's error).
#pragma once

#include <algorithm>
#include <cerrno>
#include <functional>
#include <ios>
#include <istream>
#include <new>
#include <ostream>
#include <string>
#include <system_error>

namespace bramblet::testing {

enum class ReadFailure { SystemError, OutOfMemory };

inline const char* name_of(ReadFailure failure) {
  return failure == ReadFailure::SystemError ? "SystemError" : "OutOfMemory";
}

inline void PrintTo(ReadFailure failure, std::ostream* os) { *os << name_of(failure); }

// What the reader's error must say for each failure.
inline const char* reason_of(ReadFailure failure) {
  return failure == ReadFailure::SystemError ? "Input/output error" : "not enough memory";
}

[[noreturn]] inline void fail_read(ReadFailure failure) {
  if (failure == ReadFailure::OutOfMemory) throw std::bad_alloc();
  throw std::ios_base::failure("read", std::error_code(EIO, std::generic_category()));
}

class FailingBuffer : public std::streambuf {
 public:
  FailingBuffer(std::string bytes, std::size_t fail_after, ReadFailure failure)
      : bytes_(std::move(bytes)), fail_after_(fail_after), failure_(failure) {}

  std::size_t served() const { return served_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (served_ >= bytes_.size()) return traits_type::eof();
    if (served_ >= fail_after_) fail_read(failure_);
    // Small pieces, so that a failure can fall inside a line.
    constexpr std::size_t kPiece = 7;
    const std::size_t n = std::min({kPiece, fail_after_ - served_, bytes_.size() - served_});
    char* start = bytes_.data() + served_;
    setg(start, start, start + n);
    served_ += n;
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string bytes_;
  std::size_t fail_after_;
  ReadFailure failure_;
  std::size_t served_ = 0;
};

// An istream over a FailingBuffer.
class FailingInput : public std::istream {
 public:
  FailingInput(std::string bytes, std::size_t fail_after, ReadFailure how)
      : std::istream(nullptr), buffer_(std::move(bytes), fail_after, how) {
    rdbuf(&buffer_);
  }
  const FailingBuffer& buffer() const { return buffer_; }

 private:
  FailingBuffer buffer_;
};

}  // namespace bramblet::testing
