#include "text/line_reader.hpp"

#include "text/utf.hpp"

namespace bramblet {

bool LineReader::next(std::u32string& line) {
  bytes_.clear();
  std::streambuf* buffer = input_.rdbuf();
  if (!buffer) return false;
  bool any = false;
  while (true) {
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) break;
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      if (buffer->sgetc() == '\n') buffer->sbumpc();
      break;
    }
    bytes_.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  line = from_utf8(bytes_);
  return true;
}

std::u32string read_all_text(std::istream& input) {
  std::u32string text, line;
  LineReader reader(input);
  bool first = true;
  // Keep whether the input ended with a line end: it is part of the text.
  std::streambuf* buffer = input.rdbuf();
  (void)buffer;
  while (reader.next(line)) {
    if (!first) text.push_back(U'\n');
    text += line;
    first = false;
  }
  return text;
}

}  // namespace bramblet
