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
  EXPECT_FALSE(Regex(U"\\S").search(U" \u00A0\t\n"));
}

TEST(Regex, BoundaryAndUnicodeEscape) {
  Regex doi(U"\\bdoi: ?[^ ]*$");
  EXPECT_FALSE(doi.search(U"xdoi:1"));
  EXPECT_TRUE(doi.search(U"x doi:1"));
  EXPECT_TRUE(Regex(U"[\\'\\u2019]").search(U"D\u2019Arcy"));
}

TEST(Regex, DuplicateNamesGiveTheGroupThatTookPart) {
  Regex vol(
      U"(?<vol>\\d+)[,:]|(?<vol>\\d+)\\s*\\((?<issue>\\d[^)]*)\\)[,:;.]?|"
      U"vol\\S+?\\s*(?<vol>\\d+)\\s*iss\\S+?\\s*(?<issue>\\d+)[,:;.]?");
  auto m = vol.search(U"x 1234(12): 5");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m->named(U"vol"), U"1234");
  EXPECT_EQ(*m->named(U"issue"), U"12");
  m = vol.search(U"12: 5");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m->named(U"vol"), U"12");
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
  EXPECT_EQ(all[0].span(), (Span{2, 4}));
  EXPECT_EQ(all[1].span(), (Span{7, 10}));
  EXPECT_EQ(testing::substitute(Regex(U"x*"), U"abxd", U"-"), U"-a-b--d-");
  EXPECT_EQ(testing::split(Regex(U","), U"a,,b"), (std::vector<std::u32string>{U"a", U"", U"b"}));
  EXPECT_EQ(testing::substitute(Regex(U"I", Regex::IgnoreCase), U"bit", U"o"), U"bot");
}

TEST(Regex, EngineFailureIsAnErrorNotNoMatch) {
  Regex catastrophic(U"(a+)+$");
  std::u32string subject(40, U'a');
  subject += U"b";
  EXPECT_THROW(catastrophic.search(subject), RegexError);
  EXPECT_THROW(Regex(U"(unclosed"), RegexError);
}

}  // namespace
}  // namespace bramblet
