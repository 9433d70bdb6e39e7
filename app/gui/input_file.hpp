// Opening the file named in the input entry. The drivers decode the bytes
// themselves, so the file is opened in binary mode.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

namespace bramblet {

// The open file; nothing when no file of that name exists (an empty name
// included). A name that exists but cannot be read (a folder, no permission)
// or is no regular file (a FIFO, a device, a socket; refused unopened) throws
// std::runtime_error saying so.
std::optional<std::ifstream> open_input_file(const std::filesystem::path& path);

// The whole content of a file; throws std::runtime_error naming it when it
// cannot be read.
std::string read_whole_file(const std::filesystem::path& path, const char* what);

}  // namespace bramblet
