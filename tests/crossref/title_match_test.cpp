/*
 * The tests cover two layers: a similarity score from 0 to 100 built on the number of matching
 * characters, and match_title, which decides whether two titles agree. In exact mode match_title
 * compares case-folded text; in fuzzy mode it compares the unfolded score with a threshold.
 * Generated titles with a known number of replaced characters put scores right on the rounding and
 * threshold limits.
 */
#include "crossref/title_match.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/utf.hpp"

namespace bramblet {
namespace {

// 200 different characters, none of them "x", so that every block is found
// where it stands and replacing k characters by "x" leaves 200 - k matched.
std::u32string distinct_title(std::size_t length) {
  // A length of 200 gives U+0100 to U+01C7, all different.
  std::u32string title;
  for (std::size_t i = 0; i < length; ++i) title.push_back(static_cast<char32_t>(0x100 + i));
  return title;
}

// Replaces positions 10, 35, 60 and so on. The title must be longer than 10 + 25 * (count - 1);
// with 200 characters, count can be at most 8.
std::u32string with_replaced(std::u32string title, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) title[10 + i * 25] = U'x';
  return title;
}

// The score is twice the matched count over the summed lengths, as a rounded percentage. For
// "qabxcd" and "abycdf" the blocks "ab" and "cd" match, so 2 * 4 / 12 = 66.7 gives 67. For "ab"
// and "ba" only one character counts, because blocks must keep their order.
TEST(SimilarityScore, MatchingCharactersOfTheRecursiveProcedure) {
  struct Case {
    std::u32string a, b;
    std::size_t matched;
    int score;
  } cases[] = {
      {U"abcd", U"bcde", 3, 75},
      {U"ab", U"ba", 1, 50},
      {U"qabxcd", U"abycdf", 4, 67},  // blocks left and right of the longest one count
      {U"The quick brown fox", U"The quick brown dog", 17, 89},
      {U"private Thread currentThread;", U"private volatile Thread currentThread;", 29, 87},
      {U"abc", U"xyz", 0, 0},
      // Long titles: frequent characters are never discarded as noise.
      {std::u32string(150, U'a') + std::u32string(150, U'b'),
       std::u32string(150, U'b') + std::u32string(150, U'a'), 150, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.a) + " / " + to_utf8(c.b));
    EXPECT_EQ(matching_characters(c.a, c.b), c.matched);
    EXPECT_EQ(similarity_score(c.a, c.b), c.score);
  }
}

// Two empty titles have a summed length of zero, so their score is fixed at 100 instead of being
// divided out.
TEST(SimilarityScore, EqualAndEmptyStrings) {
  EXPECT_EQ(similarity_score(U"", U""), 100);
  EXPECT_EQ(similarity_score(U"Title", U"Title"), 100);
  EXPECT_EQ(similarity_score(U"", U"Title"), 0);
  EXPECT_EQ(similarity_score(U"Title", U""), 0);
}

TEST(SimilarityScore, HalvesRoundToEven) {
  const std::u32string title = distinct_title(200);
  // With 7 of 200 characters replaced, 193 match: 2 * 193 / 400 is 96.5, which goes down to the
  // even 96. With 5 replaced, 97.5 goes up to the even 98.
  EXPECT_EQ(similarity_score(title, with_replaced(title, 7)), 96);  // 96.5
  EXPECT_EQ(similarity_score(title, with_replaced(title, 6)), 97);  // 97.0
  EXPECT_EQ(similarity_score(title, with_replaced(title, 5)), 98);  // 97.5
  EXPECT_EQ(matching_characters(title, with_replaced(title, 7)), 193u);
}

TEST(MatchTitle, ExactComparesAfterFullCaseFolding) {
  struct Case {
    std::u32string returned, given;
    bool match;
  } cases[] = {
      {U"A Study of Lizards", U"a study of LIZARDS", true},
      {U"Die Straße der Eidechsen", U"Die Strasse der Eidechsen", true},
      {U"Die Straße der Eidechsen", U"DIE STRASSE DER EIDECHSEN", true},
      {U"DIE STRASSE", U"die straße", true},
      {U"A study of lizards", U"A study of lizards.", false},
      {U"A study of lizards", U"A study  of lizards", false},  // white space counts
      {U"A study of <i>lizards</i>", U"A study of lizards", false},
      {U"", U"", true},
      {U"", U"A study", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.returned) + " / " + to_utf8(c.given));
    // The threshold plays no part when fuzzy is false: the titles that differ by a final full stop
    // score 2 * 18 / 37, or 97, and still do not match.
    EXPECT_EQ(match_title(c.returned, c.given, false, 97), c.match);
  }
}

TEST(MatchTitle, FuzzyComparesTheScoreWithTheThreshold) {
  const std::u32string fifty = U"A study of lizards in the desert of southern Spain";
  ASSERT_EQ(fifty.size(), 50u);
  const std::u32string lowered = U"a study of lizards in the desert of southern Spain";
  EXPECT_EQ(similarity_score(fifty, lowered), 98);  // 49 of 50 characters
  EXPECT_TRUE(match_title(fifty, lowered, true, 97));
  EXPECT_FALSE(match_title(fifty, lowered, true, 99));

  const std::u32string title = distinct_title(200);
  // The threshold is inclusive and applies to the rounded score: 96 fails against 97, while 97 and
  // 98 pass.
  EXPECT_FALSE(match_title(title, with_replaced(title, 7), true, 97));
  EXPECT_TRUE(match_title(title, with_replaced(title, 6), true, 97));
  EXPECT_TRUE(match_title(title, with_replaced(title, 5), true, 97));

  // Letter case counts and nothing is trimmed.
  EXPECT_FALSE(match_title(U"ABCD", U"abcd", true, 97));
  EXPECT_TRUE(match_title(U"", U"", true, 97));
  // The score is 0 here, so even the low threshold of 1 rejects it.
  EXPECT_FALSE(match_title(U"", U"A study", true, 1));
}

}  // namespace
}  // namespace bramblet
