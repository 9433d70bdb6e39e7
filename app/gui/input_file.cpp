/*
 * Looks at what kind of file a path names before opening it, so that only regular files reach the
 * ifstream. A missing file is an ordinary result and gives nullopt, while a folder, a special file
 * or a failed open throws with a message that quotes the path.
 */
#include "gui/input_file.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bramblet {
namespace fs = std::filesystem;
namespace {

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

const char* kind_of_special_file(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::fifo:
      return "a FIFO (named pipe)";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    // Folders and regular files are sorted out before the call, so only the system's rarer types
    // end here.
    default:
      return "a special file";
  }
}

}  // namespace

std::optional<std::ifstream> open_input_file(const fs::path& path) {
  std::error_code ec;
  // Symbolic links are followed: a link to a folder is refused as a folder, and a dangling link
  // counts as missing.
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  if (fs::is_directory(status)) {
    throw std::runtime_error("the input " + quoted(path) + " is a folder, not a file");
  }
  // Refused before opening: opening a FIFO waits for a writer, and a device
  // such as /dev/zero never ends.
  if (!fs::is_regular_file(status)) {
    throw std::runtime_error("the input " + quoted(path) + " is " + kind_of_special_file(status) +
                             ", not a regular file");
  }
  std::ifstream input(path, std::ios::binary);
  if (!input.is_open()) {
    throw std::runtime_error("cannot read the input file " + quoted(path) + ": " +
                             std::strerror(errno));
  }
  return input;
}

}  // namespace bramblet
