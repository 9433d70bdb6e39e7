#include "text/line_reader.hpp"

#include <iterator>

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
  std::string bytes;
  if (std::streambuf* buffer = input.rdbuf()) {
    bytes.assign(std::istreambuf_iterator<char>(buffer), std::istreambuf_iterator<char>());
  }
  std::u32string text = from_utf8(bytes);
  // "\r\n" and a lone "\r" become "\n"; a line end at the very end stays.
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r') {
      text[out++] = U'\n';
      if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    } else {
      text[out++] = text[i];
    }
  }
  text.resize(out);
  return text;
}

}  // namespace bramblet
