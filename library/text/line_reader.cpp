#include "text/line_reader.hpp"

#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "text/input_read_error.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using Encoding = LineReader::Encoding;

constexpr int kEof = std::char_traits<char>::eof();

std::optional<Encoding> utf16_mark(int first, int second) {
  if (first == 0xFF && second == 0xFE) return Encoding::Utf16LittleEndian;
  if (first == 0xFE && second == 0xFF) return Encoding::Utf16BigEndian;
  return std::nullopt;
}

char16_t unit_at(std::string_view bytes, std::size_t i, Encoding encoding) {
  const auto first = static_cast<unsigned char>(bytes[i]);
  const auto second = static_cast<unsigned char>(bytes[i + 1]);
  return static_cast<char16_t>(encoding == Encoding::Utf16LittleEndian ? first | second << 8
                                                                       : first << 8 | second);
}

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code units to code points; a surrogate without its partner and a final odd
// byte each become U+FFFD.
std::u32string from_utf16(std::string_view bytes, Encoding encoding) {
  std::u32string text;
  text.reserve(bytes.size() / 2);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t unit = unit_at(bytes, i, encoding);
    if (is_high_surrogate(unit) && i + 3 < bytes.size()) {
      const char32_t next = unit_at(bytes, i + 2, encoding);
      if (is_low_surrogate(next)) {
        text.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        i += 2;
        continue;
      }
    }
    text.push_back(is_high_surrogate(unit) || is_low_surrogate(unit) ? kReplacementCharacter
                                                                     : unit);
  }
  if (i < bytes.size()) text.push_back(kReplacementCharacter);
  return text;
}

// The bytes of a whole input as text, line ends as written.
std::u32string decoded_text_of(const std::string& bytes) {
  const auto encoding = bytes.size() >= 2 ? utf16_mark(static_cast<unsigned char>(bytes[0]),
                                                       static_cast<unsigned char>(bytes[1]))
                                          : std::nullopt;
  return encoding ? from_utf16(std::string_view(bytes).substr(2), *encoding) : from_utf8(bytes);
}

// The bytes of a whole input as text, line ends unified.
std::u32string text_of(const std::string& bytes) {
  std::u32string text = decoded_text_of(bytes);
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

}  // namespace

bool LineReader::next(std::u32string& line) {
  try {
    const ReadFailureCheck check(input_);
    return read_next(line);
  } catch (...) {
    rethrow_as_input_read_error();
  }
}

bool LineReader::read_next(std::u32string& line) {
  if (!started_) {
    started_ = true;
    std::streambuf* buffer = input_.rdbuf();
    if (!buffer) return false;
    // Only a first byte that can start a UTF-16 mark is taken here; when the
    // second does not complete the mark, the first is text.
    const int first = buffer->sgetc();
    if (first == 0xFF || first == 0xFE) {
      buffer->sbumpc();
      if (const auto encoding = utf16_mark(first, buffer->sgetc())) {
        buffer->sbumpc();
        encoding_ = *encoding;
      } else {
        chunk_.push_back(static_cast<char>(first));
      }
    }
  }
  if (encoding_ != Encoding::Utf8) {
    bytes_.clear();
    std::streambuf* buffer = input_.rdbuf();
    return buffer && next_utf16(*buffer, line);
  }
  if (chunk_start_ == std::string::npos) {
    // The stream's own line reading scans its buffer in bulk. A byte taken
    // above to look for a mark starts the chunk.
    if (chunk_.empty()) {
      if (!std::getline(input_, chunk_)) return false;
    } else {
      std::string rest;
      if (std::getline(input_, rest)) chunk_ += rest;
    }
    chunk_start_ = 0;
  }
  // "\r\n" left a carriage return at the end of the chunk; any other carriage
  // return is a line end of its own.
  const std::size_t end = chunk_.find('\r', chunk_start_);
  const std::size_t stop = end == std::string::npos ? chunk_.size() : end;
  assign_from_utf8(line, std::string_view(chunk_).substr(chunk_start_, stop - chunk_start_));
  chunk_start_ = stop + 1 < chunk_.size() ? stop + 1 : std::string::npos;
  if (chunk_start_ == std::string::npos) chunk_.clear();
  return true;
}

bool LineReader::next_utf16(std::streambuf& buffer, std::u32string& line) {
  bool any = false;
  while (true) {
    const int first = buffer.sbumpc();
    if (first == kEof) break;
    const int second = buffer.sbumpc();
    if (second == kEof) {
      bytes_.push_back(static_cast<char>(first));  // an odd final byte
      any = true;
      break;
    }
    bytes_.push_back(static_cast<char>(first));
    bytes_.push_back(static_cast<char>(second));
    const char16_t unit = unit_at(bytes_, bytes_.size() - 2, encoding_);
    if (unit == u'\n' && after_carriage_return_ && !any) {
      // The second half of a "\r\n" whose "\r" ended the previous line.
      bytes_.clear();
      after_carriage_return_ = false;
      continue;
    }
    after_carriage_return_ = false;
    any = true;
    if (unit == u'\n' || unit == u'\r') {
      bytes_.resize(bytes_.size() - 2);
      after_carriage_return_ = unit == u'\r';
      break;
    }
  }
  if (!any) return false;
  line = from_utf16(bytes_, encoding_);
  return true;
}

std::string read_all_bytes(std::istream& input) {
  // The buffer is read directly, so what it throws reaches this function
  // without passing through the stream's state.
  try {
    const ReadFailureCheck check(input);
    std::string bytes;
    std::streambuf* buffer = input.rdbuf();
    if (!buffer) return bytes;
    // When the size is known (a file), the bytes go into one buffer of that
    // size: growing it as they come holds the old and the new buffer at once,
    // up to three times the input for a moment.
    using Offset = std::streambuf::off_type;
    const auto here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here != std::streambuf::pos_type(Offset(-1))) {
      const auto end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
      buffer->pubseekpos(here, std::ios_base::in);
      if (end != std::streambuf::pos_type(Offset(-1)) && end > here)
        bytes.reserve(static_cast<std::size_t>(end - here));
    }
    std::array<char, 1 << 16> chunk;
    for (std::streamsize n; (n = buffer->sgetn(chunk.data(), chunk.size())) > 0;)
      bytes.append(chunk.data(), static_cast<std::size_t>(n));
    return bytes;
  } catch (...) {
    rethrow_as_input_read_error();
  }
}

std::u32string read_all_text(std::istream& input) {
  try {
    return text_of(read_all_bytes(input));
  } catch (...) {
    rethrow_as_input_read_error();  // the text of a large input may not fit
  }
}

std::u32string read_all_text_as_written(std::istream& input) {
  try {
    return decoded_text_of(read_all_bytes(input));
  } catch (...) {
    rethrow_as_input_read_error();
  }
}

std::string read_all_utf8_as_written(std::istream& input) {
  try {
    std::string bytes = read_all_bytes(input);
    const auto encoding = bytes.size() >= 2 ? utf16_mark(static_cast<unsigned char>(bytes[0]),
                                                         static_cast<unsigned char>(bytes[1]))
                                            : std::nullopt;
    if (encoding) return to_utf8(from_utf16(std::string_view(bytes).substr(2), *encoding));
    return valid_utf8(std::move(bytes));
  } catch (...) {
    rethrow_as_input_read_error();
  }
}

}  // namespace bramblet
