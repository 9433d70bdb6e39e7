// RichText applies the program's one white-space rule whatever markup it
// holds, and never drops a character of the markup.
#include "references/rich_text.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/text_utils.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Markup without white space takes part in the rule like any other
// character that is neither white space nor a pause: the characters come out
// as normalize_space and trimming make them.
TEST(RichTextWhiteSpace, MatchesNormalizeSpaceWithMarkupBetweenTheCharacters) {
  const std::u32string alphabet = U"a  \t\n\u00A0\u202F.,;:";
  std::mt19937 random(12);
  for (int round = 0; round < 20000; ++round) {
    RichText rich;
    std::u32string chars;
    const int length = static_cast<int>(random() % 14);
    for (int i = 0; i < length; ++i) {
      if (random() % 5 == 0) {
        rich.append_markup(U"<b>");
        chars += U"<b>";
      } else {
        const char32_t c = alphabet[random() % alphabet.size()];
        rich.append_text(std::u32string(1, c));
        chars += c;
      }
    }
    rich.normalize_and_trim();
    ASSERT_EQ(rich.characters(), std::u32string(trim(normalize_space(chars))))
        << "for \"" << to_utf8(chars) << "\"";
  }
}

TEST(RichTextWhiteSpace, WhiteSpaceOfTheMarkupStaysBeforeAPause) {
  struct Case {
    const char* name;
    RichText text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"markup space", RichText(U"a").append_markup(U" ").append_text(U"."), U"a ."},
      {"markup run becomes one space", RichText(U"a").append_markup(U" \t").append_text(U"."),
       U"a ."},
      {"text space goes",
       RichText(U"a ").append_markup(U"<i>").append_text(U"x .").append_markup(U"</i>"),
       U"a <i>x.</i>"},
      {"markup at the ends is trimmed only when white",
       RichText().append_markup(U" <i>").append_text(U" a  ").append_markup(U"</i> "),
       U"<i> a </i>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichText text = c.text;
    text.normalize_and_trim();
    EXPECT_EQ(to_utf8(text.characters()), to_utf8(c.expected));
  }
}

}  // namespace
}  // namespace bramblet
