#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "text/line_reader.hpp"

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

}  // namespace
}  // namespace bramblet
