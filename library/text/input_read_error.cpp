#include "text/input_read_error.hpp"

#include <new>
#include <system_error>
#include <utility>

namespace bramblet {
namespace {

// The system's words for a failed read ("Input/output error"); a failure of
// the stream itself has no better words than that.
std::string reason_of(const std::ios_base::failure& failure) {
  const std::error_code code = failure.code();
  if (code.category() == std::generic_category() || code.category() == std::system_category())
    return code.message();
  return "the input stream failed";
}

}  // namespace

InputReadError::InputReadError(std::string reason)
    : std::runtime_error("cannot read the input: " + reason), reason_(std::move(reason)) {}

std::string InputReadError::message_for(std::string_view name) const {
  return "cannot read " + std::string(name) + ": " + reason_;
}

ReadFailureCheck::ReadFailureCheck(std::istream& input)
    : input_(input), old_mask_(input.exceptions()) {
  if (input.bad()) throw InputReadError("the input stream had failed before");
  // Line reading catches what the buffer throws and only sets the bad state,
  // unless that state is in the mask; then it passes the original on.
  input.exceptions(old_mask_ | std::ios::badbit);
}

ReadFailureCheck::~ReadFailureCheck() {
  try {
    input_.exceptions(old_mask_);
  } catch (...) {
    // The mask is back; the stream's state was already reported by the read.
  }
}

void rethrow_as_input_read_error() {
  try {
    throw;
  } catch (const InputReadError&) {
    throw;
  } catch (const std::ios_base::failure& e) {
    throw InputReadError(reason_of(e));
  } catch (const std::bad_alloc&) {
    throw InputReadError("not enough memory");
  } catch (const std::exception& e) {
    throw InputReadError(e.what());
  }
}

}  // namespace bramblet
