// The name rules on UTF-8 against their definitions: normalize_space and the
// two regular-expression replacements, on random texts made of the characters
// that matter to them.
#include "journals/name_rules.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/regex_helpers.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/utf.hpp"

namespace bramblet::journal_list {
namespace {

// Joins up to 12 pieces, possibly none, so the empty text is tried too. Whitespace and punctuation
// are frequent, as the rules act on them.
std::string random_text(std::mt19937& rng, bool ascii) {
  static const std::vector<std::u32string> ascii_pieces = {
      U" ", U"  ", U"\t", U"\n", U"\r", U".", U",", U";", U":", U"a", U"Bc", U"J", U"."};
  static const std::vector<std::u32string> other_pieces = {
      U"\u00A0", U"\u202F", U"\u3000", U"\u0085", U"\u00E9", U"\u2013", U"\U0001D49C"};
  std::uniform_int_distribution<std::size_t> length(0, 12);
  std::u32string text;
  for (std::size_t n = length(rng); n > 0; --n) {
    // Without the ascii flag, about two pieces in three still come from the ASCII set, which mixes
    // both kinds within one text.
    const auto& pieces = ascii || rng() % 3 ? ascii_pieces : other_pieces;
    text += pieces[rng() % pieces.size()];
  }
  return to_utf8(text);
}

TEST(NameRules, AgreeWithTheirDefinitions) {
  // The lookahead leaves the next character in place and fails at the end of the text: "J.Zool."
  // becomes "J. Zool." with nothing after the last period.
  const Regex spaced(U"\\.(?=\\S)");
  // Takes away one whitespace character after a period, not a whole run.
  const Regex unspaced(U"\\.\\s");
  std::mt19937 rng(7);
  for (int round = 0; round < 20000; ++round) {
    const auto text = random_text(rng, round % 2 == 0);
    const auto decoded = from_utf8(text);
    std::string out;
    append_normalized(text, out);
    ASSERT_EQ(out, to_utf8(normalize_space(decoded))) << text;
    // The functions append, so the result of the previous rule has to be cleared first.
    out.clear();
    append_spaced_periods(text, out);
    ASSERT_EQ(out, to_utf8(testing::substitute(spaced, decoded, U". "))) << text;
    out.clear();
    append_unspaced_periods(text, out);
    ASSERT_EQ(out, to_utf8(testing::substitute(unspaced, decoded, U"."))) << text;
  }
}

// The result is "x", then "a b", "J. Zool." and "J.Zool." with nothing between them: each call
// keeps what is there and adds no separator.
TEST(NameRules, AppendToWhatIsThere) {
  std::string out = "x";
  append_normalized("a  b", out);
  append_spaced_periods("J.Zool.", out);
  append_unspaced_periods("J. Zool.", out);
  EXPECT_EQ(out, "xa bJ. Zool.J.Zool.");
}

// The byte FF cannot occur in valid UTF-8. It becomes U+FFFD, and the two spaces after it still
// shrink to one.
TEST(NameRules, InvalidBytesBecomeReplacementCharacters) {
  std::string out;
  append_normalized("a\xFF  b", out);
  EXPECT_EQ(out, "a\xEF\xBF\xBD b");
}

}  // namespace
}  // namespace bramblet::journal_list
