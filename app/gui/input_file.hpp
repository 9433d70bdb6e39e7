// Opening the file named in the input entry. The drivers decode the bytes
// themselves, so the file is opened in binary mode.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

// The preview reads its result whole with read_whole_file.
#include "text/whole_file.hpp"

namespace bramblet {

// The open file; nothing when no file of that name exists (an empty name
// included). A name that exists but cannot be read (a folder, no permission)
// or is no regular file (a FIFO, a device, a socket; refused unopened) throws
// std::runtime_error saying so.
std::optional<std::ifstream> open_input_file(const std::filesystem::path& path);

}  // namespace bramblet
