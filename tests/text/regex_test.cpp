/*
 * Checks Unicode-aware pattern matching over UTF-32 text: what the character classes cover, how
 * matches are chosen and anchored, and how failures surface. Patterns and subjects are char32_t
 * strings, so spans count code points. An absent match or group tests false, while a bad pattern,
 * an exhausted search or an offset past the end throws RegexError. The last two tests cover
 * matching inside a ValidTextScope and the check for valid UTF-32.
 */
#include "text/regex.hpp"

#include <gtest/gtest.h>

#include "common/regex_helpers.hpp"

namespace bramblet {
namespace {

TEST(Regex, WordClassCoversMarksAndConnectorPunctuation) {
  Regex w(U"^\\w+$");
  EXPECT_TRUE(w.search(U"e\u0301t\u00e9"));  // combining acute accent
  EXPECT_TRUE(w.search(U"a\u203Fb"));        // undertie, connector punctuation
  EXPECT_TRUE(w.search(U"x_1"));
  EXPECT_FALSE(w.search(U"a-b"));
  // Finding no \W means both the letter and its combining mark count as word characters.
  Regex nw(U"\\W");
  EXPECT_FALSE(nw.search(U"e\u0301"));
}

TEST(Regex, LowerClassMeansLowercaseProperty) {
  // U+00AA (feminine ordinal) is Lowercase but not Ll.
  EXPECT_TRUE(Regex(U"[[:lower:]]").search(U"\u00AA"));
  EXPECT_TRUE(Regex(U"\\p{Lower}").search(U"\u00AA"));
  EXPECT_FALSE(Regex(U"[[:lower:]]").search(U"ABC"));
}

TEST(Regex, SpaceIsUnicodeWhiteSpace) {
  EXPECT_TRUE(Regex(U"\\s").search(U"\u0085"));
  EXPECT_TRUE(Regex(U"\\s").search(U"\u202F"));
  // The search fails only if every code point of the subject is white space.
  EXPECT_FALSE(Regex(U"\\S").search(U" \u00A0\t\n"));
}

TEST(Regex, BoundaryAndUnicodeEscape) {
  Regex doi(U"\\bdoi: ?[^ ]*$");
  EXPECT_FALSE(doi.search(U"xdoi:1"));
  EXPECT_TRUE(doi.search(U"x doi:1"));
  EXPECT_TRUE(Regex(U"[\\'\\u2019]").search(U"D\u2019Arcy"));
}

TEST(Regex, DuplicateNamesGiveTheGroupThatTookPart) {
  // Both names recur across the alternatives, so a lookup by name must find whichever group of
  // that name matched.
  Regex vol(
      U"(?<vol>\\d+)[,:]|(?<vol>\\d+)\\s*\\((?<issue>\\d[^)]*)\\)[,:;.]?|"
      U"vol\\S+?\\s*(?<vol>\\d+)\\s*iss\\S+?\\s*(?<issue>\\d+)[,:;.]?");
  // The first alternative fails because "(" follows the digits; the second takes 1234, then 12
  // inside the parentheses.
  auto m = vol.search(U"x 1234(12): 5");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m->named(U"vol"), U"1234");
  EXPECT_EQ(*m->named(U"issue"), U"12");
  m = vol.search(U"12: 5");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m->named(U"vol"), U"12");
  // The first alternative won and has no issue group, so the lookup is empty.
  EXPECT_FALSE(m->named(U"issue"));
  m = vol.search(U"vol.12 iss.34");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m->named(U"vol"), U"12");
  EXPECT_EQ(*m->named(U"issue"), U"34");
}

TEST(Regex, LeftmostFirstAndAnchoring) {
  Regex r(U"a|ab");
  auto m = r.search(U"xab");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->span(), (Span{1, 2}));  // leftmost-first, not longest
  // match is tied to the start, search may begin anywhere, and fullmatch must also reach the end.
  EXPECT_FALSE(Regex(U"\\d+").match(U"a1"));
  EXPECT_TRUE(Regex(U"\\d+").search(U"a1"));
  EXPECT_TRUE(Regex(U"a+").fullmatch(U"aaa"));
  EXPECT_FALSE(Regex(U"a+").fullmatch(U"aab"));
  // $ matches before a final line break; . does not match a line break.
  EXPECT_TRUE(Regex(U"b$").search(U"ab\n"));
  EXPECT_FALSE(Regex(U"a.b").search(U"a\nb"));
}

TEST(Regex, FindAllSubstituteSplitCountCodePoints) {
  Regex r(U"\\d+");
  auto all = r.find_all(U"\U0001F600 12 \u00e9 345");
  ASSERT_EQ(all.size(), 2u);
  // The emoji is one code point, so "12" starts at 2; counting UTF-8 bytes would give 5.
  EXPECT_EQ(all[0].span(), (Span{2, 4}));
  EXPECT_EQ(all[1].span(), (Span{7, 10}));
  // x* also matches empty: before a, before b, after the matched x and at the end, hence the
  // double dash.
  EXPECT_EQ(testing::substitute(Regex(U"x*"), U"abxd", U"-"), U"-a-b--d-");
  EXPECT_EQ(testing::split(Regex(U","), U"a,,b"), (std::vector<std::u32string>{U"a", U"", U"b"}));
  EXPECT_EQ(testing::substitute(Regex(U"I", Regex::IgnoreCase), U"bit", U"o"), U"bot");
}

TEST(Regex, EngineFailureIsAnErrorNotNoMatch) {
  // Nested repeats can split 40 a's in exponentially many ways, and the final b defeats each one.
  Regex catastrophic(U"(a+)+$");
  std::u32string subject(40, U'a');
  subject += U"b";
  EXPECT_THROW(catastrophic.search(subject), RegexError);
  EXPECT_THROW(Regex(U"(unclosed"), RegexError);
}

// Inside a scope the engine is entered without its own checks: the results,
// and the errors, must be those of a checked match.
TEST(Regex, CheckedTextScopeMatchesAsWithoutIt) {
  const std::u32string subject = U"\u00e9 ab 12 x";
  const auto run_all = [&] {
    std::vector<Span> found;
    for (const Match& m : Regex(U"x*").find_all(subject)) found.push_back(m.span());
    // Offset 2 is where "ab" starts, so offset 3 finds nothing and records {99, 99}, which no
    // match in this nine-character subject can produce.
    for (const auto& m : {Regex(U"\\d+").search(subject), Regex(U"ab").match(subject, 2),
                          Regex(U"ab").match(subject, 3), Regex(U"\\p{L}+ ").match(subject)})
      found.push_back(m ? m->span() : Span{99, 99});
    return found;
  };
  // Must run before the scope is created, since the scope lasts until the test ends.
  const auto unchecked = run_all();
  const ValidTextScope scope;
  EXPECT_EQ(run_all(), unchecked);
  EXPECT_THROW(Regex(U"a").match(U"ab", 5), RegexError);  // an offset beyond the subject
  std::u32string catastrophic(40, U'a');
  catastrophic += U"b";
  EXPECT_THROW(Regex(U"(a+)+$").search(catastrophic), RegexError);
}

TEST(Regex, ValidUtf32RejectsSurrogatesAndBeyondUnicodeAnywhere) {
  struct Case {
    const char* name;
    char32_t c;
    bool valid;
  };
  const Case cases[] = {
      {"last before surrogates", 0xD7FF, true}, {"first surrogate", 0xD800, false},
      {"last surrogate", 0xDFFF, false},        {"first after surrogates", 0xE000, true},
      {"last code point", 0x10FFFF, true},      {"beyond Unicode", 0x110000, false},
  };
  // Every place of texts shorter and longer than the blocks the test runs in.
  for (const Case& c : cases)
    for (std::size_t length : {1u, 3u, 4u, 5u, 9u, 17u})
      for (std::size_t at = 0; at < length; ++at) {
        // The rest is valid filler, so the answer depends only on the planted value.
        std::u32string text(length, U'a');
        text[at] = c.c;
        EXPECT_EQ(is_valid_utf32(text), c.valid) << c.name << " at " << at << " of " << length;
      }
  EXPECT_TRUE(is_valid_utf32(U""));
}

}  // namespace
}  // namespace bramblet
