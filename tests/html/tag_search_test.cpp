// The tag searches are written by hand so that a document can be searched as
// UTF-8; each must give what the pattern it stands for gives, in UTF-32 and,
// at the same characters, in UTF-8.
#include "html/tag_search.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/regex.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Texts around the places where a hand-written search could part from the
// pattern: white space beyond ASCII after "<", word characters beyond ASCII
// (also four bytes long), letters whose case partners are not ASCII, and tags
// without an end.
const std::vector<std::u32string> kTexts = {
    U"a<li>b</li>",
    U"<\u00A0li>x<\u0085/li>",
    U"<\u3000LI class=a>x< \u2028/Li >",
    U"<\u200Bli>x<li>",  // a zero-width space is no white space
    U"<L\u0130>x<l\u0131>y<\u212Al>",
    U"<UL><Ol\u212A>< /uL>",
    U"\u00E9<\u00E9l\u00E8ve x='\u00FC'>",
    U"<\u0301x><\u200Cli><_p><1p><\u2160><\u00B2p>",
    U"<\U0001D400\U0001D401 a><\U0001F600li>",
    U"<li",
    U"<li <p>",
    U"<p\n\n> <\t/p\r>",
    U"<<li>>",
    U"<body><BODY x><//body></body  >",
    U"",
};

// The code-point offset of a byte offset of the UTF-8 text.
std::size_t code_points(std::string_view utf8, std::size_t bytes) {
  return from_utf8(utf8.substr(0, bytes)).size();
}

std::optional<TagPosition> in_code_points(std::string_view utf8,
                                          const std::optional<TagPosition>& found) {
  if (!found) return std::nullopt;
  return TagPosition{code_points(utf8, found->start), code_points(utf8, found->end)};
}

std::optional<TagPosition> by_pattern(const Regex& pattern, std::u32string_view text,
                                      std::size_t from = 0) {
  const auto match = pattern.search(text, from);
  if (!match) return std::nullopt;
  return TagPosition{match->start(), match->end()};
}

TEST(TagSearch, NamedTagIsWhatThePatternFinds) {
  for (const std::string_view name : {"li", "/li", "p", "/p", "body", "/body", "ul", "/ul"}) {
    const std::u32string pattern = U"<\\s*" + from_utf8(name) + U"[^>]*>";
    const Regex regex(pattern, Regex::IgnoreCase);
    for (const auto& text : kTexts) {
      SCOPED_TRACE(to_utf8(text) + " / " + std::string(name));
      const std::string utf8 = to_utf8(text);
      const auto expected = by_pattern(regex, text);
      EXPECT_EQ(find_named_tag(std::u32string_view(text), name), expected);
      EXPECT_EQ(in_code_points(utf8, find_named_tag(std::string_view(utf8), name)), expected);
    }
  }
}

TEST(TagSearch, ElementTagAndItsNameAreWhatThePatternFinds) {
  const Regex regex(U"<\\s*(\\w+)[^>]*>", Regex::IgnoreCase);
  for (const auto& text : kTexts) {
    SCOPED_TRACE(to_utf8(text));
    const std::string utf8 = to_utf8(text);
    const auto match = regex.search(text);
    const auto wide = find_element_tag(std::u32string_view(text));
    const auto narrow = find_element_tag(std::string_view(utf8));
    ASSERT_EQ(wide.has_value(), match.has_value());
    ASSERT_EQ(narrow.has_value(), match.has_value());
    if (!match) continue;
    EXPECT_EQ(wide->position, (TagPosition{match->start(), match->end()}));
    EXPECT_EQ(text.substr(wide->name_start, wide->name_end - wide->name_start), match->str(1));
    EXPECT_EQ(in_code_points(utf8, narrow->position), wide->position);
    EXPECT_EQ(from_utf8(std::string_view(utf8).substr(narrow->name_start,
                                                      narrow->name_end - narrow->name_start)),
              match->str(1));
  }
}

TEST(TagSearch, ListTagIsWhatThePatternFinds) {
  const Regex regex(U"<\\s*(/?)(?:ul|ol)[^>]*>", Regex::IgnoreCase);
  for (const auto& text : kTexts) {
    SCOPED_TRACE(to_utf8(text));
    const std::string utf8 = to_utf8(text);
    // Every tag in turn, as the search for the end of a list walks them.
    std::size_t wide_from = 0;
    std::size_t narrow_from = 0;
    for (auto match = regex.search(text); match; match = regex.search(text, match->end())) {
      const auto wide = find_list_tag(std::u32string_view(text), wide_from);
      const auto narrow = find_list_tag(std::string_view(utf8), narrow_from);
      ASSERT_TRUE(wide && narrow);
      EXPECT_EQ(wide->position, (TagPosition{match->start(), match->end()}));
      EXPECT_EQ(wide->closing, !match->str(1).empty());
      EXPECT_EQ(in_code_points(utf8, narrow->position), wide->position);
      EXPECT_EQ(narrow->closing, wide->closing);
      wide_from = wide->position.end;
      narrow_from = narrow->position.end;
    }
    EXPECT_FALSE(find_list_tag(std::u32string_view(text), wide_from));
    EXPECT_FALSE(find_list_tag(std::string_view(utf8), narrow_from));
  }
}

}  // namespace
}  // namespace bramblet
