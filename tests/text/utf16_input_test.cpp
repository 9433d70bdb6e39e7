#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "text/line_reader.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// The text as UTF-16 bytes in the given order, with its byte-order mark.
std::string utf16(std::u16string_view text, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

std::vector<std::u32string> lines_of(const std::string& bytes) {
  std::istringstream input(bytes);
  LineReader reader(input);
  std::vector<std::u32string> lines;
  for (std::u32string line; reader.next(line);) lines.push_back(line);
  return lines;
}

struct Utf16Case {
  std::u16string text;
  std::vector<std::u32string> lines;
  std::u32string whole;
};

const Utf16Case kUtf16Cases[] = {
    {u"", {}, U""},
    {u"Smith, J. (1998) Caf\u00E9.\r\nJones\r\n",
     {U"Smith, J. (1998) Caf\u00E9.", U"Jones"},
     U"Smith, J. (1998) Caf\u00E9.\nJones\n"},
    {u"a\rb\nc", {U"a", U"b", U"c"}, U"a\nb\nc"},
    {u"a\r\n\r\nb", {U"a", U"", U"b"}, U"a\n\nb"},
    {u"a\r", {U"a"}, U"a\n"},
    // A character beyond the basic plane, and surrogates without partners.
    {u"\U0001D49C \xD835 x \xDC9C", {U"\U0001D49C \uFFFD x \uFFFD"}, U"\U0001D49C \uFFFD x \uFFFD"},
    {u"x\xD835", {U"x\uFFFD"}, U"x\uFFFD"},
};

TEST(Utf16Input, ReadInEitherByteOrderWhenTheFileStartsWithItsMark) {
  for (bool little_endian : {true, false}) {
    for (const auto& c : kUtf16Cases) {
      SCOPED_TRACE(to_utf8(c.whole));
      const std::string bytes = utf16(c.text, little_endian);
      EXPECT_EQ(lines_of(bytes), c.lines) << bytes.size() << " bytes, LE " << little_endian;
      std::istringstream input(bytes);
      EXPECT_EQ(read_all_text(input), c.whole) << bytes.size() << " bytes, LE " << little_endian;
    }
  }
}

TEST(Utf16Input, AnOddFinalByteIsReplaced) {
  const std::string bytes = utf16(u"ab", true) + "c";
  EXPECT_EQ(lines_of(bytes), std::vector<std::u32string>{U"ab\uFFFD"});
  std::istringstream input(bytes);
  EXPECT_EQ(read_all_text(input), U"ab\uFFFD");
}

TEST(Utf16Input, WithoutTheMarkTheBytesAreUtf8) {
  // A first byte that could start the mark but does not, a mark later in the
  // file, and a UTF-8 mark (kept: the reader of each line drops it).
  EXPECT_EQ(lines_of("\xFF"
                     "a\nb"),
            (std::vector<std::u32string>{U"\uFFFD"
                                         "a",
                                         U"b"}));
  EXPECT_EQ(lines_of("\xFE\n\xFF\xFE"), (std::vector<std::u32string>{U"\uFFFD", U"\uFFFD\uFFFD"}));
  EXPECT_EQ(lines_of("\xEF\xBB\xBFx"), std::vector<std::u32string>{U"\uFEFFx"});
  std::istringstream input("\xFF");
  EXPECT_EQ(read_all_text(input), U"\uFFFD");
}

}  // namespace
}  // namespace bramblet
