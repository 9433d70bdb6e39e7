// Writing the lines of a driver's result: UTF-8, each line followed by "\n",
// written the moment it is produced.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "references/drivers.hpp"

namespace bramblet {

// The result cannot be written; the message names the file when there is one.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Creates or replaces the file "output" in the directory. Throws OutputError.
std::ofstream create_output_file(const std::filesystem::path& output_dir);

// Writes one line and its line end; flushes when the target asks for it.
// Throws OutputError when the stream can no longer be written.
void write_line(OutputTarget& target, std::u32string_view line);
// The same for a line that is UTF-8 already.
void write_utf8_line(OutputTarget& target, std::string_view line);

// Writes a piece of text as it is, line ends and all, with none added.
void write_text(OutputTarget& target, std::u32string_view text);
// The same for text that is UTF-8 already.
void write_utf8(OutputTarget& target, std::string_view bytes);

// The unparsed line marker, one space, and the line.
void write_unrecognised_line(OutputTarget& target, std::u32string_view line);

// Flushes what is buffered; throws OutputError when that fails.
void finish_output(OutputTarget& target);

}  // namespace bramblet
