// Reading text files at the edge: UTF-8 with invalid bytes replaced by U+FFFD,
// and a line feed, a carriage return with a line feed, or a lone carriage
// return each ending a line. A file that starts with the byte-order mark of
// UTF-16 (as Windows programs save "Unicode" text) is read as UTF-16 in that
// byte order instead, the mark dropped and unpaired surrogates replaced.
#pragma once

#include <istream>
#include <string>

namespace bramblet {

class LineReader {
 public:
  explicit LineReader(std::istream& input) : input_(input) {}
  // The next line without its line end; false at the end of the input.
  // Throws InputReadError when the input cannot be read.
  bool next(std::u32string& line);

  enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

 private:
  bool read_next(std::u32string& line);
  bool next_utf16(std::streambuf& buffer, std::u32string& line);

  std::istream& input_;
  std::string bytes_;
  // The bytes up to the next line feed, read in one go; a carriage return
  // inside them ends a line as well. `chunk_start_` is where the next line
  // starts, npos when the chunk is used up.
  std::string chunk_;
  std::size_t chunk_start_ = std::string::npos;
  bool started_ = false;
  Encoding encoding_ = Encoding::Utf8;
  // A UTF-16 line ended with a carriage return: a line feed right after it
  // belongs to the same line end.
  bool after_carriage_return_ = false;
};

// The whole input as text, every line end written as "\n". Throws
// InputReadError when the input cannot be read.
std::u32string read_all_text(std::istream& input);
// The same with every line end as it was written ("\r\n", "\r" or "\n"),
// for a document written out again around a few changes.
std::u32string read_all_text_as_written(std::istream& input);
// The same text as UTF-8 (to_utf8 of read_all_text_as_written), at a quarter
// of the memory: valid UTF-8 input is kept as read.
std::string read_all_utf8_as_written(std::istream& input);

// The whole input as it is. Throws InputReadError when it cannot be read.
std::string read_all_bytes(std::istream& input);

}  // namespace bramblet
