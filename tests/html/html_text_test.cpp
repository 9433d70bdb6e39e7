/*
 * Checks decoding of HTML character references and the escaping that reverses it. Hand-written
 * cases pass through one helper that compares each decoded text whole, while a separate test ties
 * the name lookup to the table it searches. The last test builds random texts, has a Python script
 * decode them, and compares the results by line number, so line n of the script's output must
 * belong to text n.
 */
#include "html/html_text.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_data.hpp"
#include "html/html_entities.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

struct DecodeCase {
  std::u32string input;
  std::u32string expected;
};

// Uses EXPECT rather than ASSERT, so one wrong case does not hide the ones after it.
void expect_decodes(const std::vector<DecodeCase>& cases) {
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(to_utf8(input));
    EXPECT_EQ(decode_html_references(input), expected) << to_utf8(input);
  }
}

TEST(DecodeHtmlReferences, NamedAndNumericReferences) {
  expect_decodes({
      {U"a &amp; b", U"a & b"},
      {U"&#38;", U"&"},
      {U"&#x26;", U"&"},
      {U"&#X26;", U"&"},
      {U"1&ndash;9", U"1\u20139"},
      {U"&AMP;&Amp;", U"&&Amp;"},  // names are case-sensitive
      {U"&#0000065;", U"A"},       // leading zeros
      {U"&#x1F600;", U"\U0001F600"},
      {U"&NotEqualTilde;", U"\u2242\u0338"},  // two code points
      {U"&CounterClockwiseContourIntegral;", U"\u2233"},
      {U"&lt;i&gt;", U"<i>"},
  });
}

// A reference needs a known name or at least one digit. "&#xZ1;" has no hex digit after the x, and
// "&l" is only the beginning of a name, so both stay whole.
TEST(DecodeHtmlReferences, TextThatIsNoReferenceStays) {
  expect_decodes({
      {U"Smith & Jones", U"Smith & Jones"},
      {U"&", U"&"},
      {U"&&", U"&&"},
      {U"&;", U"&;"},
      {U"&#;", U"&#;"},
      {U"&#", U"&#"},
      {U"&#x;", U"&#x;"},
      {U"&#xZ1;", U"&#xZ1;"},
      {U"&foo;", U"&foo;"},
      {U"&l", U"&l"},
      {U"R&D", U"R&D"},
      {U"&amp", U"&"},  // legacy name at the end of the text
  });
}

// The longest matching name wins and the rest stays text: "&notit;" matches "not" and leaves
// "it;", while "&notin;" matches in full.
TEST(DecodeHtmlReferences, LegacyNamesWithoutSemicolonTakeTheLongestName) {
  expect_decodes({
      {U"&copy 2001", U"\u00A9 2001"},
      {U"&copy2001", U"\u00A92001"},
      {U"&notit;", U"\u00ACit;"},
      {U"&notin;", U"\u2209"},
      {U"&notin", U"\u00ACin"},  // "notin" exists only with its semicolon
      {U"&ltx", U"<x"},
      {U"&ampx;", U"&x;"},
      {U"&eacutex", U"\u00E9x"},
      {U"&hellip", U"&hellip"},  // not a legacy name: needs its semicolon
  });
}

// 57343 is 0xDFFF, the last surrogate, and 0x110000 is one past the last code point. The two
// longest numbers do not fit in 64 bits, so they cover overflow while digits are read.
TEST(DecodeHtmlReferences, NumbersThatAreNoCharacters) {
  expect_decodes({
      {U"&#0;", U"\uFFFD"},
      {U"&#xD800;", U"\uFFFD"},
      {U"&#57343;", U"\uFFFD"},
      {U"&#x110000;", U"\uFFFD"},
      {U"&#99999999999999999999;", U"\uFFFD"},
      {U"&#xFFFFFFFFFFFFFFFF1;", U"\uFFFD"},
      {U"&#x10FFFF;", U"\U0010FFFF"},
      // 0x80 to 0x9F read as Windows-1252 where it has a character there.
      {U"&#128;", U"\u20AC"},
      {U"&#x96;&#x97;", U"\u2013\u2014"},
      {U"&#146;", U"\u2019"},
      {U"&#x9F;", U"\u0178"},
      {U"&#x81;", U"\u0081"},
      // Controls and noncharacters are kept as the parser keeps them.
      {U"&#1;", U"\u0001"},
      {U"&#13;", U"\r"},
      {U"&#x7F;", U"\u007F"},
      {U"&#xFFFE;", U"\uFFFE"},
  });
}

TEST(DecodeHtmlReferences, TableHoldsEveryStandardName) {
  const auto table = named_character_references();
  EXPECT_EQ(table.size(), 2231u);
  // Legacy names stand both with and without their semicolon.
  ASSERT_NE(find_named_character_reference("amp"), nullptr);
  ASSERT_NE(find_named_character_reference("amp;"), nullptr);
  EXPECT_EQ(find_named_character_reference("hellip"), nullptr);
  // Compares addresses, not contents: the lookup must return the very entry in this table. The
  // table must therefore be a view of shared storage, and a name listed twice would fail for one
  // of its entries.
  for (const auto& entry : table) {
    ASSERT_EQ(find_named_character_reference(entry.name), &entry) << entry.name;
  }
}

TEST(EscapeHtml, EscapesFiveCharactersInOnePass) {
  EXPECT_EQ(escape_html(U"Darwin's \"toads\" & <frogs>"),
            U"Darwin&#x27;s &quot;toads&quot; &amp; &lt;frogs&gt;");
  // One pass: an existing reference is escaped again, never taken as one.
  EXPECT_EQ(escape_html(U"&amp;copy;"), U"&amp;amp;copy;");
  EXPECT_EQ(escape_html(U"\u00E9\u2013 plain"), U"\u00E9\u2013 plain");
  // Text already in the output must stay as it is; only the appended part is escaped.
  std::u32string out = U"<i>";
  append_escaped_html(out, U"a<b");
  EXPECT_EQ(out, U"<i>a&lt;b");
}

TEST(EscapeHtml, DecodingUndoesEscaping) {
  // The text holds references of its own. Escaping turns "&copy" into "&amp;copy", and decoding
  // must stop at "&copy" instead of reading its own result again.
  const std::u32string text = U"a&b <c> \"d\" 'e' &amp; &#38; &copy";
  EXPECT_EQ(decode_html_references(escape_html(text)), text);
}

// Random texts made of reference-like fragments, decoded here and by a
// reference decoder in Python; skipped when python3 is missing.
TEST(DecodeHtmlReferences, AgreesWithTheParserOnRandomTexts) {
  // "&" and ";" are listed twice to be drawn more often. 55296 is 0xD800 and 1114112 is 0x110000,
  // so "&#" before them reaches the surrogate and out-of-range cases.
  const std::vector<std::u32string> fragments = {
      U"&",
      U"&",
      U"&#",
      U"&#x",
      U"&#X",
      U"#",
      U";",
      U";",
      U"0",
      U"9",
      U"12",
      U"128",
      U"150",
      U"13",
      U"55296",
      U"1114112",
      U"x",
      U"a",
      U"F",
      U"fe",
      U"D800",
      U"FFFE",
      U"9F",
      U"81",
      U" ",
      U"\u00E9",
      U"<",
      U"Z",
      U"99999999999999",
      U"0000",
      U"in",
      U"it",
  };
  std::vector<std::u32string> names;
  // Names carry no "&", so one becomes a reference only when a "&" fragment lands before it.
  for (const auto& entry : named_character_references()) names.push_back(from_utf8(entry.name));
  // The fixed seed and plain modulo give the same draws on each run; a standard distribution could
  // differ between libraries.
  std::mt19937 random(20240611);
  std::vector<std::u32string> texts;
  for (int line = 0; line < 5000; ++line) {
    std::u32string text;
    const auto count = 1 + random() % 8;
    for (unsigned k = 0; k < count; ++k) {
      const bool name = random() % 4 == 0;
      text += name ? names[random() % names.size()] : fragments[random() % fragments.size()];
    }
    texts.push_back(text);
  }

  const auto dir = std::filesystem::temp_directory_path();
  const auto stem = "bramblet-references-" + std::to_string(::getpid());
  const auto input = dir / (stem + ".in");
  const auto output = dir / (stem + ".out");
  {
    // The inner scope closes the stream, so the texts are flushed before the script reads them.
    std::ofstream file(input, std::ios::binary);
    // No fragment or name contains a newline, so each text takes exactly one line.
    for (const auto& text : texts) file << to_utf8(text) << '\n';
  }
  const auto script = testing::source_dir() / "tests" / "html" / "unescape_reference.py";
  const auto command =
      "python3 '" + script.string() + "' '" + input.string() + "' > '" + output.string() + "'";
  const int status = std::system(command.c_str());
  // The shell exits with 127 when it cannot find a command.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 absent";
  ASSERT_EQ(status, 0);

  std::ifstream file(output);
  std::string line;
  std::size_t index = 0;
  for (; std::getline(file, line) && index < texts.size(); ++index) {
    std::u32string expected;
    std::istringstream codes(line);
    // Each output line lists the expected code points in hex, separated by white space.
    for (std::string hex; codes >> hex;)
      expected += static_cast<char32_t>(std::stoul(hex, nullptr, 16));
    EXPECT_EQ(decode_html_references(texts[index]), expected) << to_utf8(texts[index]);
  }
  // Fails when the script wrote too few lines, which would otherwise just end the loop early.
  EXPECT_EQ(index, texts.size());
  std::filesystem::remove(input);
  std::filesystem::remove(output);
}

}  // namespace
}  // namespace bramblet
