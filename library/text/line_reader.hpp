// Reading text files at the edge: UTF-8 with invalid bytes replaced by U+FFFD,
// and a line feed, a carriage return with a line feed, or a lone carriage
// return each ending a line.
#pragma once

#include <istream>
#include <string>

namespace bramblet {

class LineReader {
 public:
  explicit LineReader(std::istream& input) : input_(input) {}
  // The next line without its line end; false at the end of the input.
  bool next(std::u32string& line);

 private:
  std::istream& input_;
  std::string bytes_;
};

// The whole input as text, every line end written as "\n".
std::u32string read_all_text(std::istream& input);

}  // namespace bramblet
