// Which inputs are refused as not text, and which hold the tags of an HTML list.
#include "runs/input_sniffing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bramblet {
namespace {

struct SniffCase {
  const char* name;
  // A std::string, since several inputs contain NUL bytes; those are built with an explicit
  // length, or the literal would end at the first NUL.
  std::string bytes;
  bool text;
};

class LooksLikeText : public ::testing::TestWithParam<SniffCase> {};

TEST_P(LooksLikeText, TellsTextFromBinary) {
  EXPECT_EQ(looks_like_text(GetParam().bytes), GetParam().text);
}

// Each line of 43 bytes has two that are not valid UTF-8, under 5 percent, so the list still
// passes as text.
std::string latin1_list() {
  std::string list;
  for (int i = 0; i < 40; ++i) list += "M\xFCller, J. (2001) Fr\xF6sche. J Zool 12: 1-5.\n";
  return list;
}

// NUL bytes are accepted after a UTF-16 byte order mark, but a single one in plain text is
// refused. The share of bad bytes decides other rows: 100 of 103 undecodable, or 50 control
// characters of 58, is too many.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LooksLikeText,
    ::testing::Values(
        SniffCase{"Empty", "", true},
        SniffCase{"Ascii", "Smith J (2001) Title. J Zool 12:1-5\n", true},
        SniffCase{"Utf8",
                  "M\xC3\xBCller J (2001) \xE2\x80\x9C"
                  "Frogs\xE2\x80\x9D\n",
                  true},
        SniffCase{"Latin1WithAFewUndecodableBytes", latin1_list(), true},
        SniffCase{"Utf16WithByteOrderMark", std::string("\xFF\xFES\0m\0i\0", 8), true},
        SniffCase{"Docx", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml", false},
        SniffCase{"OldWordFile", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), false},
        SniffCase{"Pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj", false},
        SniffCase{"Png", "\x89PNG\r\n\x1A\n", false},
        SniffCase{"NulInTheMiddle", std::string("Smith J (2001)\0Title", 20), false},
        SniffCase{"MostlyUndecodable", std::string(100, '\x93') + "abc", false},
        SniffCase{"ControlCharacters", std::string(50, '\x01') + "abcdefgh", false}),
    [](const ::testing::TestParamInfo<SniffCase>& param_info) { return param_info.param.name; });

TEST(HoldsHtmlListTags, ListOrParagraphTagsInAnyCase) {
  struct Case {
    const char* bytes;
    bool tags;
  };
  // The whole tag name has to match: a space, line break, slash or ">" may follow "p", but "<pre>"
  // and "<param" are other tags. A lone "<" checks that input ending right after the bracket is
  // handled.
  for (const Case& c :
       {Case{"<html><body><ul><li>Smith</li></ul>", true}, Case{"<OL start=\"3\"><LI>Smith", true},
        Case{"<p>Smith J (2001)", true}, Case{"<P\n class=x>Smith", true}, Case{"<p/>", true},
        Case{"Smith J (2001) Title. J Zool 12:1-5", false},
        Case{"<pre>Smith</pre><param name=x>", false},
        Case{"a < b and <b>bold</b> <i>J Zool</i>", false}, Case{"<", false}}) {
    EXPECT_EQ(holds_html_list_tags(c.bytes), c.tags) << c.bytes;
  }
}

}  // namespace
}  // namespace bramblet
