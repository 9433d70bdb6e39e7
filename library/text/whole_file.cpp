/*
 * Reads a file's bytes in binary mode and turns a folder, a failed open or a read error part-way
 * into one FileReadError, whose message names the purpose and the path.
 */
#include "text/whole_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "text/input_read_error.hpp"
#include "text/line_reader.hpp"

namespace bramblet {
namespace fs = std::filesystem;

std::string read_whole_file(const fs::path& path, std::string_view what) {
  const auto fail = [&](const std::string& reason) {
    return FileReadError(
        "cannot read " + std::string(what) + " \"" + path.string() + "\": " + reason, reason);
  };
  // With an error_code this check does not throw: a path that cannot be examined counts as no
  // folder and is left to the open below.
  std::error_code ec;
  // A folder opens on some systems and then reads as nothing.
  if (fs::is_directory(path, ec)) throw fail(std::strerror(EISDIR));
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw fail(std::strerror(errno));
  try {
    return read_all_bytes(in);
  } catch (const InputReadError& e) {
    throw fail(e.reason());
  }
}

}  // namespace bramblet
