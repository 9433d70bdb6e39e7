// Reading a small file whole, at the edge: resources, the preview's result.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace bramblet {

// A file that cannot be opened or read to the end.
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::string& message, std::string reason)
      : std::runtime_error(message), reason_(std::move(reason)) {}
  // Why, such as "No such file or directory" or "Input/output error".
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The bytes of the file. `what` names its purpose in the message: "cannot
// read <what> "<path>": <reason>". A folder is refused, not read as empty.
std::string read_whole_file(const std::filesystem::path& path, std::string_view what);

}  // namespace bramblet
