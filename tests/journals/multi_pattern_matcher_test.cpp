// The trie on its own: characters that share their first UTF-8 bytes, repeated
// and empty patterns, and reading the patterns back.
#include "journals/multi_pattern_matcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf.hpp"

namespace bramblet {
namespace {

using Found = MultiPatternMatcher::Found;

MultiPatternMatcher matcher_of(const std::vector<std::u32string>& patterns) {
  std::vector<std::string> utf8;
  for (const auto& p : patterns) utf8.push_back(to_utf8(p));
  return MultiPatternMatcher(utf8.size(), [&](std::size_t k) { return std::string_view(utf8[k]); });
}

TEST(MultiPatternMatcher, ReadsEveryPatternBack) {
  const std::vector<std::u32string> patterns = {
      U"\u00E9", U"\u00E8",     U"\u00E9t\u00E9",
      U"",       U"\U0001D49C", U"\U0001D49Cb",
      U"\u00E9",  // the same text as pattern 0, also as a copy of a recent one
      U"x",      U"y",          U"z",
      U"\u00E9"};
  const auto matcher = matcher_of(patterns);
  ASSERT_EQ(matcher.pattern_count(), patterns.size());
  for (std::size_t k = 0; k < patterns.size(); ++k) EXPECT_EQ(matcher.pattern(k), patterns[k]) << k;
}

TEST(MultiPatternMatcher, CharactersSharingTheirFirstBytes) {
  // é (C3 A9), è (C3 A8) and ê (C3 AA) differ only in their last byte; the
  // mathematical A (F0 9D 92 9C) has four.
  const auto matcher = matcher_of(
      {U"\u00E9", U"\u00E8", U"\u00E9t\u00E9", U"\U0001D49C", U"\U0001D49Cb", U"\u00EA"});
  struct Case {
    std::u32string text;
    std::vector<Found> found;
  };
  const Case cases[] = {
      {U"\u00E8 \u00E9 \u00EA", {{{0, 1}, 1}, {{2, 3}, 0}, {{4, 5}, 5}}},
      {U"\u00E9t\u00E9 \u00E9t", {{{0, 3}, 2}}},  // "ét" is not a pattern; "é" cuts "ét"
      {U"\U0001D49Cb \U0001D49C", {{{0, 2}, 4}, {{3, 4}, 3}}},
      {U"\u00E9\u00E8", {}},  // letters: neither may end before the other
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.text));
    EXPECT_EQ(matcher.find_all(c.text), c.found) << to_utf8(c.text);
  }
}

TEST(MultiPatternMatcher, SmallestNumberForARepeatedText) {
  // 3 repeats 0 within the last three patterns; 5 repeats 1 further back.
  const auto matcher = matcher_of({U"Ann.", U"Nat.", U"x", U"Ann.", U"y", U"Nat.", U"z", U"w"});
  EXPECT_EQ(matcher.find_all(U"Ann. Nat."), (std::vector<Found>{{{0, 4}, 0}, {{5, 9}, 1}}));
  EXPECT_EQ(matcher.pattern(3), U"Ann.");
  EXPECT_EQ(matcher.pattern(5), U"Nat.");
}

TEST(MultiPatternMatcher, FindsWhatTheWordsAtAPlaceAllow) {
  // One word, two words parted by punctuation, words led by punctuation, a
  // word beyond ASCII, and the one word of a longer pattern.
  const auto matcher =
      matcher_of({U"Cell", U"J. Zool.", U"(Paris) Rev.", U"Études", U"Cell Biology Reports"});
  struct Case {
    std::u32string text;
    std::vector<Found> found;
  };
  const Case cases[] = {
      {U"Cell 12", {{{0, 4}, 0}}},
      {U"Cell Biology 12", {{{0, 4}, 0}}},
      {U"J. Zool. 12", {{{0, 8}, 1}}},
      {U"J.Zool. 12", {}},
      {U"x (Paris) Rev. 3", {{{2, 14}, 2}}},
      {U"Études, 4", {{{0, 6}, 3}}},
      {U"Cells", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(matcher.find_all(c.text), c.found) << to_utf8(c.text);
  EXPECT_EQ(matcher.find_at(U"a Cell Biology Reports 2", 2), (Found{{2, 22}, 4}));
  // Without a word in every pattern, no place is passed over for its words.
  const auto marks = matcher_of({U"&&", U"Cell"});
  EXPECT_EQ(marks.find_all(U"a && b"), (std::vector<Found>{{{2, 4}, 0}}));
}

TEST(MultiPatternMatcher, EmptyPatternsAndEmptyMatcher) {
  const auto matcher = matcher_of({U"", U""});
  EXPECT_TRUE(matcher.find_all(U"anything at all").empty());
  EXPECT_EQ(matcher.pattern(1), U"");
  const MultiPatternMatcher nothing;
  EXPECT_FALSE(nothing.find_last(U"text").has_value());
  EXPECT_EQ(nothing.pattern_count(), 0u);
}

}  // namespace
}  // namespace bramblet
