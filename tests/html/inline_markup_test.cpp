#include "html/inline_markup.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_data.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using Pairs = std::vector<std::pair<std::size_t, std::u32string>>;

// Two entries that share one plain text layout: the tags stand at 0, 5, 16,
// 20, 30 and 38.
const std::u32string kExample =
    U"<b>Smith</b>, J. 2000. <i>Rana</i> &amp; frogs. <i>J. Zool.</i> 12: 1-9.";

TEST(ExtractTags, ExampleGivesPlainTextAndRecord) {
  const auto [plain, tags] = extract_tags(kExample);
  EXPECT_EQ(plain, U"Smith, J. 2000. Rana & frogs. J. Zool. 12: 1-9.");
  EXPECT_EQ(
      tags.pairs,
      (Pairs{{0, U"<b>"}, {5, U"</b>"}, {11, U"<i>"}, {4, U"</i>"}, {10, U"<i>"}, {8, U"</i>"}}));
  // The same record built from the decoded pieces and the tags.
  EXPECT_EQ(tags, ExtractedTags({U"", U"Smith", U", J. 2000. ", U"Rana", U" & frogs. ", U"J. Zool.",
                                 U" 12: 1-9."},
                                {U"<b>", U"</b>", U"<i>", U"</i>", U"<i>", U"</i>"}));
  EXPECT_THROW(ExtractedTags({U"a"}, {U"<i>"}), std::invalid_argument);
}

TEST(ExtractTags, TagsAndReferences) {
  struct Case {
    std::u32string content;
    std::u32string plain;
    Pairs pairs;
  };
  const std::vector<Case> cases = {
      {U"Smith &amp; Jones &#38; &#x26; 1&ndash;2 &copy 2001 &notit; R&D",
       U"Smith & Jones & & 1\u20132 \u00A9 2001 \u00ACit; R&D",
       {}},
      {U"<i><b>Smith</b></i>, J.",
       U"Smith, J.",
       {{0, U"<i>"}, {0, U"<b>"}, {5, U"</b>"}, {0, U"</i>"}}},
      // A stray less-than sign starts a tag that runs to the next ">".
      {U"x < y <i>z</i>", U"x z", {{2, U"< y <i>"}, {1, U"</i>"}}},
      // Without a ">" after it, a less-than sign is text.
      {U"a < b &lt; c", U"a < b < c", {}},
      // Tags are found before references are decoded.
      {U"&lt;i&gt;Smith&lt;/i&gt;", U"<i>Smith</i>", {}},
      // A tag may span lines; lengths count decoded code points.
      {U"&eacute;t\U0001D400<span\nclass=sc>Smith</span>",
       U"\u00E9t\U0001D400Smith",
       {{3, U"<span\nclass=sc>"}, {5, U"</span>"}}},
      // Each piece is decoded on its own: a tag splits a reference.
      {U"&am<b>p;</b>&amp", U"&amp;&", {{3, U"<b>"}, {2, U"</b>"}}},
      {U"", U"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.content));
    const auto [plain, tags] = extract_tags(c.content);
    EXPECT_EQ(plain, c.plain) << to_utf8(c.content);
    EXPECT_EQ(tags.pairs, c.pairs) << to_utf8(c.content);
  }
}

// Markup that may hold ">" or whole tags a browser never reads as markup:
// it is one tag in the record, or text, never cut into tag and text.
struct InertCase {
  const char* name;
  std::u32string content;
  std::u32string plain;
  Pairs pairs;
};

// Named in test output instead of dumped as bytes.
void PrintTo(const InertCase& c, std::ostream* os) { *os << c.name; }

class InertMarkup : public ::testing::TestWithParam<InertCase> {};

TEST_P(InertMarkup, IsNeverCutIntoTagAndText) {
  const auto [plain, record] = extract_tags(GetParam().content);
  EXPECT_EQ(to_utf8(plain), to_utf8(GetParam().plain));
  const auto readable = [](const Pairs& pairs) {
    std::vector<std::pair<std::size_t, std::string>> out;
    for (const auto& [length, tag] : pairs) out.emplace_back(length, to_utf8(tag));
    return out;
  };
  EXPECT_EQ(readable(record.pairs), readable(GetParam().pairs));
}

// The content of each raw-text element is text, however much it looks like
// markup; only textarea and title decode character references in it.
std::vector<InertCase> raw_text_cases() {
  std::vector<InertCase> cases;
  for (const char* element : {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                              "noframes", "noscript"}) {
    const std::u32string name = from_utf8(element);
    const bool decoded = name == U"textarea" || name == U"title";
    const std::u32string text =
        U"a <img src=x onerror=alert(1)> " + std::u32string(decoded ? U"&" : U"&amp;") + U" <!-- ";
    cases.push_back(
        {element,
         U"x<" + name + U" class=x>a <img src=x onerror=alert(1)> &amp; <!-- </" + name + U">b",
         U"x" + text + U"b",
         {{1, U"<" + name + U" class=x>"}, {text.size(), U"</" + name + U">"}}});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Comments, InertMarkup,
    ::testing::Values(
        InertCase{"holding_a_greater_than_sign",
                  U"A <!-- check: n>1 --> B",
                  U"A  B",
                  {{2, U"<!-- check: n>1 -->"}}},
        InertCase{"holding_markup",
                  U"A<!-- <img src=x onerror=alert(1)> <i> -->B",
                  U"AB",
                  {{1, U"<!-- <img src=x onerror=alert(1)> <i> -->"}}},
        InertCase{"empty_ones",
                  U"<!-->A<!--->B<!---->",
                  U"AB",
                  {{0, U"<!-->"}, {1, U"<!--->"}, {1, U"<!---->"}}},
        InertCase{"ended_by_dashes_and_bang", U"A<!-- x > --!>B", U"AB", {{1, U"<!-- x > --!>"}}},
        InertCase{"unterminated_runs_to_the_end", U"A<!-- <i>B", U"A", {{1, U"<!-- <i>B"}}},
        // A stray "<" is text to a browser, which then reads the comment.
        InertCase{
            "after_a_stray_sign", U"1 < 2 <!-- a > b -->C", U"1 < 2 C", {{6, U"<!-- a > b -->"}}},
        InertCase{"inside_a_tag_is_no_comment",
                  U"<i title=<!-->A-->",
                  U"A-->",
                  {{0, U"<i title=<!-->"}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CData, InertMarkup,
    ::testing::Values(
        InertCase{
            "holding_markup", U"A<![CDATA[ x > <b> ]]>B", U"AB", {{1, U"<![CDATA[ x > <b> ]]>"}}},
        // Without its end it is a declaration up to the first ">".
        InertCase{"without_its_end", U"A<![CDATA[ x > B", U"A B", {{1, U"<![CDATA[ x >"}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(RawTextElements, InertMarkup, ::testing::ValuesIn(raw_text_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    RawTextEnds, InertMarkup,
    ::testing::Values(
        InertCase{"closing_tag_in_any_case_with_space",
                  U"<SCRIPT>x</scripty>y</ScRiPt >z",
                  U"x</scripty>yz",
                  {{0, U"<SCRIPT>"}, {12, U"</ScRiPt >"}}},
        InertCase{"unclosed_runs_to_the_end", U"<xmp>a<b>c", U"a<b>c", {{0, U"<xmp>"}}},
        InertCase{"plaintext_never_ends",
                  U"<plaintext>a</plaintext>b",
                  U"a</plaintext>b",
                  {{0, U"<plaintext>"}}},
        InertCase{"after_a_stray_sign",
                  U"1 < 2 <xmp>a<b>c</xmp>",
                  U"1 < 2 a<b>c",
                  {{6, U"<xmp>"}, {5, U"</xmp>"}}},
        // A browser reads neither as that element.
        InertCase{"space_before_the_name", U"< xmp><b>c", U"c", {{0, U"< xmp>"}, {0, U"<b>"}}},
        InertCase{"longer_name", U"<xmpx><b>c", U"c", {{0, U"<xmpx>"}, {0, U"<b>"}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct SurroundCase {
  std::u32string content;
  std::u32string text;
  std::size_t position;
  std::u32string expected;
};

void expect_surrounds(const std::vector<SurroundCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.content));
    const auto tags = extract_tags(c.content).second;
    EXPECT_EQ(tags.surround_tags(c.text, c.position), c.expected)
        << to_utf8(c.content) << " at " << c.position;
  }
}

TEST(SurroundTags, WrapsInTheTagsOpenAtThePosition) {
  expect_surrounds({
      {kExample, U"Smith", 0, U"<b>Smith</b>"},
      {kExample, U"Journal of Zoology", 30, U"<i>Journal of Zoology</i>"},
      {kExample, U"x", 16, U"<i>x</i>"},
      {kExample, U"x", 20, U"x"},  // a closing tag right before closes the italic
      {kExample, U"x", 37, U"<i>x</i>"},
      {kExample, U"x", 38, U"x"},
      {U"<i><b>Smith</b></i>, J.", U"Smith", 0, U"<i><b>Smith</b></i>"},
      // A closing tag with nothing open is ignored.
      {U"</b></i><i>Smith</i>", U"Smith", 0, U"<i>Smith</i>"},
      // A position after every tag replays the whole record.
      {U"<b>Smith, J. <span class=sc>2000. <i>Title", U"x", 1000,
       U"<b><span class=sc><i>x</i></span></b>"},
      {U"Smith, J. 2000.", U"Smith", 0, U"Smith"},
  });
}

TEST(SurroundTags, TagsThatOpenNoElementAreNeverHeldOpen) {
  // Comments, declarations, processing instructions, a closing tag written
  // with a space, and stray signs with no element name: word processors put
  // such tags inside list items, and none of them needs closing.
  for (const std::u32string tag :
       {U"<!-- note -->", U"<![if !supportLists]>", U"<![endif]>", U"<?xml version=\"1.0\"?>",
        U"<!DOCTYPE html>", U"< /i>", U"<>", U"<= 5 >"}) {
    const auto tags = extract_tags(U"<i>" + tag + U"Smith</i>, J.").second;
    EXPECT_EQ(tags.surround_tags(U"Smith", 0), U"<i>Smith</i>") << to_utf8(tag);
  }
  expect_surrounds({
      {U"<p class=MsoNormal><![if !supportLists]>1.<![endif]> <b>Smith</b>, J.", U"Smith", 3,
       U"<p class=MsoNormal><b>Smith</b></p>"},
  });
}

TEST(SurroundTags, VoidAndSelfClosingElementsAreNeverHeldOpen) {
  for (const std::u32string tag :
       {U"<br>", U"<BR>", U"<br/>", U"<img src=a.png alt=\"\">", U"<hr>", U"<wbr>",
        U"<input type=checkbox>", U"<meta charset=utf-8>", U"<link rel=x>", U"<area>",
        U"<base href=x>", U"<col span=2>", U"<embed src=x>", U"<source src=x>", U"<track src=x>",
        U"<span class=x/>", U"<o:p/>"}) {
    const auto tags = extract_tags(tag + U"Smith, J.").second;
    EXPECT_EQ(tags.surround_tags(U"Smith", 0), U"Smith") << to_utf8(tag);
  }
  expect_surrounds({
      // The line break leaves the stack alone, so "</i>" closes the italic.
      {U"<i>J.<br></i>Smith", U"Smith", 2, U"Smith"},
      {U"<i>J.<br/>Smith</i>", U"Smith", 2, U"<i>Smith</i>"},
      // "</br>" is a line break too and closes nothing.
      {U"<i>J.</br>Smith</i>", U"Smith", 2, U"<i>Smith</i>"},
      // Only names compare without case; "<brx>" is an element like any other.
      {U"<brx>Smith", U"Smith", 0, U"<brx>Smith</brx>"},
  });
}

TEST(SurroundTags, ReproducesABoundedNumberOfTheInnermostTags) {
  // Tags nested a thousand deep, one of them far too long to repeat around
  // every surname: the innermost tags that fit are kept, and the text is
  // wrapped in them in order, each closed.
  std::u32string content;
  for (int i = 0; i < 1000; ++i) content += U"<b>";
  content += U"<span class=sc>";
  content += U"<i title=\"" + std::u32string(kMaxEnclosingMarkup, U'x') + U"\">";
  content += U"<u>Smith</u></i></span>, J.";
  const auto tags = extract_tags(content).second;

  std::u32string expected;
  for (std::size_t i = 0; i + 2 < kMaxEnclosingTags; ++i) expected += U"<b>";
  expected += U"<span class=sc><u>Smith</u></span>";
  for (std::size_t i = 0; i + 2 < kMaxEnclosingTags; ++i) expected += U"</b>";
  EXPECT_EQ(tags.surround_tags(U"Smith", 0), expected);
}

TEST(InsertTags, PutsBackTheTagsInsideThePiece) {
  struct Case {
    std::u32string content;
    std::u32string piece;
    std::size_t position;
    std::u32string expected;
  };
  const std::vector<Case> cases = {
      // The tail after the last inserted tag is left as it is.
      {kExample, U"Rana & frogs.", 16, U"<i>Rana</i> & frogs."},
      {U"Smith, J. 2000. <i>A & B</i>. Zool. 1: 2-3.", U"A & B.", 16, U"<i>A &amp; B</i>."},
      // An italic that opens before the piece is not carried into it.
      {U"<i>Smith, J. 2000. Title & more</i>", U"Title & more", 16, U"Title &amp; more</i>"},
      {U"Smith, J. 2000. Darwin's & <i>toads</i>. Zool. 1: 2-3.", U"Darwin's & toads.", 16,
       U"Darwin&#x27;s &amp; <i>toads</i>."},
      // Tags at both ends go in; a tag past the end does not.
      {U"A. <i>B</i> C <b>D</b>", U"B C", 3, U"<i>B</i> C"},
      {U"A. <i>B C</i><b>D</b>", U"B C", 3, U"<i>B C</i><b>"},
      // No tag inside: the piece comes back unescaped.
      {kExample, U"12: 1-9.", 39, U"12: 1-9."},
      {U"<b>Smith</b>, J. 2000. A & B.", U"A & B.", 16, U"A & B."},
      {U"Smith, J. 2000. A & B.", U"A & B.", 16, U"A & B."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(c.content));
    const auto tags = extract_tags(c.content).second;
    EXPECT_EQ(tags.insert_tags(c.piece, c.position), c.expected)
        << to_utf8(c.content) << " / " << to_utf8(c.piece);
  }
}

TEST(TagFunctions, CloseTagAndIsClosing) {
  const std::vector<std::pair<std::u32string, std::u32string>> closable = {
      {U"<i>", U"</i>"},     {U"<span class=sc>", U"</span>"},
      {U"< em >", U"</em>"}, {U" \n<SPAN style='x'>", U"</SPAN>"},
      {U"<o:p>", U"</o>"},
  };
  for (const auto& [tag, closing] : closable) {
    SCOPED_TRACE(to_utf8(tag));
    EXPECT_EQ(_close_tag(tag), closing);
  }

  for (const std::u32string tag : {U"</i>", U"<!-- note -->", U"< /i>", U"<>", U"<?x?>"}) {
    EXPECT_THROW(_close_tag(tag), TagError) << to_utf8(tag);
  }
  try {
    _close_tag(U"<!-- note -->");
    FAIL() << "no TagError";
  } catch (const TagError& error) {
    EXPECT_STREQ(error.what(), "<!-- note --> is not an opening tag");
    EXPECT_EQ(error.tag(), U"<!-- note -->");
  }

  EXPECT_TRUE(is_closing(U"</i>"));
  EXPECT_TRUE(is_closing(U"</ i>"));
  EXPECT_FALSE(is_closing(U"< /i>"));
  EXPECT_FALSE(is_closing(U"<br/>"));
  EXPECT_FALSE(is_closing(U"<!-- </i> -->"));
}

// Every list item of a real HTML list: putting the tags back into the whole
// plain text and extracting again gives the same text and record, and
// surround_tags holds at every tag position.
TEST(InlineMarkup, RealListItemsRoundTrip) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  std::ifstream file(data / "references" / "gold.html", std::ios::binary);
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::u32string document = from_utf8(buffer.str());

  std::size_t items = 0;
  for (std::size_t at = document.find(U"<li>"); at != std::u32string::npos;
       at = document.find(U"<li>", at)) {
    at += 4;
    const std::size_t end = document.find(U"</li>", at);
    ASSERT_NE(end, std::u32string::npos);
    const auto [plain, tags] = extract_tags(document.substr(at, end - at));
    ++items;

    std::size_t position = 0;
    for (const auto& [length, tag] : tags.pairs) {
      position += length;
      ASSERT_LE(position, plain.size());
      EXPECT_NO_THROW(tags.surround_tags(U"x", position));
    }
    if (tags.empty()) continue;
    // The text after the last tag comes back unescaped; keep the items where
    // that does not matter.
    const std::u32string tail = plain.substr(position);
    if (tail.find_first_of(U"&<") != std::u32string::npos) continue;
    const auto again = extract_tags(tags.insert_tags(plain, 0));
    EXPECT_EQ(again.first, plain);
    EXPECT_EQ(again.second, tags);
  }
  EXPECT_GT(items, 1000u);
}

}  // namespace
}  // namespace bramblet
