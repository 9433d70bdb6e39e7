#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "text/line_reader.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

TEST(ReadAllText, EveryLineEndBecomesALineFeedAndTheLastOneStays) {
  struct Case {
    std::string bytes;
    std::u32string text;
  };
  const Case cases[] = {
      {"", U""},
      {"a\r\nb\rc\nd", U"a\nb\nc\nd"},
      {"a\n", U"a\n"},
      {"a\r", U"a\n"},
      {"\r\n\r\n", U"\n\n"},
      {"\n\r", U"\n\n"},
      // Undecodable bytes are replaced, line ends around them kept.
      {"\xC3\xA9\xFF\r\n", U"\u00E9\uFFFD\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    std::istringstream input(c.bytes);
    EXPECT_EQ(read_all_text(input), c.text) << c.bytes;
  }
}

// The UTF-8 reading of a whole document is the UTF-8 of its text: also past the
// reader's 64 KiB chunks (a character cut by a chunk's edge), from where an
// input already read in stands, and when nothing tells the input's size.
TEST(ReadAllUtf8, IsTheUtf8OfTheTextAsWritten) {
  std::string large(65535, 'a');
  large += "\xC3\xA9\r\n\xFF";
  large += std::string(70000, 'b');
  const std::string cases[] = {"", "a\r\nb\rc", "\xC3\xA9\xFF\xED\xA0\x80z",
                               std::string("\xFF\xFE"
                                           "a\0\0\xD8",
                                           6),
                               large};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    std::istringstream whole(bytes);
    std::istringstream again(bytes);
    EXPECT_EQ(read_all_utf8_as_written(whole), to_utf8(read_all_text_as_written(again)));
  }
  std::istringstream started(large);
  started.ignore(10);
  EXPECT_EQ(read_all_utf8_as_written(started),
            large.substr(10, 65525) + "\xC3\xA9\r\n\xEF\xBF\xBD" + std::string(70000, 'b'));
  // A buffer that cannot seek, as a pipe.
  struct Unseekable : std::stringbuf {
    using std::stringbuf::stringbuf;
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
      return pos_type(off_type(-1));
    }
  } pipe(large);
  std::istream piped(&pipe);
  std::istringstream reference(large);
  EXPECT_EQ(read_all_utf8_as_written(piped), to_utf8(read_all_text_as_written(reference)));
}

}  // namespace
}  // namespace bramblet
