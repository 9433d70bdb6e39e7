// A read of an input that failed part-way. A failed read must never look like
// the end of the input: a list cut short would be processed and reported as
// complete, and the user would keep a result that silently lacks its tail.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramblet {

class InputReadError : public std::runtime_error {
 public:
  explicit InputReadError(std::string reason);

  // Why the read failed, such as "Input/output error".
  const std::string& reason() const { return reason_; }
  // "cannot read NAME: REASON", for a caller that knows the input's name.
  std::string message_for(std::string_view name) const;

 private:
  std::string reason_;
};

// For the time of one read, makes a failure inside the stream's buffer (a
// system read error, memory running out) throw instead of setting the bad
// state that line reading otherwise takes for the end of the input. An input
// that failed before throws at once.
class ReadFailureCheck {
 public:
  explicit ReadFailureCheck(std::istream& input);
  ~ReadFailureCheck();
  ReadFailureCheck(const ReadFailureCheck&) = delete;
  ReadFailureCheck& operator=(const ReadFailureCheck&) = delete;

 private:
  std::istream& input_;
  std::ios::iostate old_mask_;
};

// Inside a catch block: the exception being handled as an InputReadError
// that says why, or unchanged when it is not a standard exception.
[[noreturn]] void rethrow_as_input_read_error();

}  // namespace bramblet
