// The parser on every kind of input: real lists, random bytes, long lines; and
// the linear scans that stand in for patterns that backtrack badly.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "common/test_data.hpp"
#include "references/patterns.hpp"
#include "references/reference.hpp"
#include "support/diagnostics.hpp"
#include "text/text_utils.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

class QuietDiagnostics : public ::testing::Test {
 protected:
  void SetUp() override { set_diagnostic_stream(sink_); }
  void TearDown() override { set_diagnostic_stream(std::cout); }
  std::ostringstream sink_;
};

void expect_well_formed(const std::u32string& line) {
  std::optional<Reference> r;
  ASSERT_NO_THROW(r = Reference::parse(line)) << to_utf8(line.substr(0, 200));
  if (!r) return;
  EXPECT_EQ(r->unparsed, line);
  const auto spans = r->collect_slices();
  EXPECT_NO_THROW(Reference::assert_parts_order(spans));
  for (const auto& s : spans) EXPECT_LE(s.stop, line.size());
}

using ParserRobustness = QuietDiagnostics;

TEST_F(ParserRobustness, EveryRealReferenceLine) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  std::size_t lines = 0, references = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data / "references")) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string raw;
    while (std::getline(in, raw)) {
      auto line = normalize_space(trim_end(from_utf8(raw)));
      if (line.empty()) continue;
      ++lines;
      expect_well_formed(line);
      if (Reference::parse(line)) ++references;
    }
  }
  EXPECT_GT(lines, 10000u);
  EXPECT_GT(references, lines / 2);
}

TEST_F(ParserRobustness, RandomBytesLongLinesAndPunctuation) {
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    std::string bytes(rng() % 300, '\0');
    for (auto& b : bytes) b = static_cast<char>(rng());
    expect_well_formed(from_utf8(bytes));
  }
  const std::u32string punctuation = U".,;:()[]-\u2013 '\"/&";
  for (int i = 0; i < 300; ++i) {
    std::u32string line;
    for (int k = rng() % 200; k > 0; --k) line += punctuation[rng() % punctuation.size()];
    expect_well_formed(line);
  }
  const std::size_t n = 100000;
  for (std::u32string unit :
       {U"a", U"1", U"a.", U"(1", U"ab ", U"http:doi", U"vol1 iss", U"Smith J, ", U"aB1-"}) {
    std::u32string line;
    while (line.size() < n) line += unit;
    expect_well_formed(line);
    expect_well_formed(U"Smith J (2001) " + line);
  }
}

// Random text over a small alphabet that reaches every branch of the patterns.
std::u32string random_text(std::mt19937& rng, std::u32string_view alphabet, std::size_t max) {
  std::u32string s;
  for (std::size_t k = rng() % max; k > 0; --k) s += alphabet[rng() % alphabet.size()];
  return s;
}

TEST(LinearScans, ThreeWordRunAgreesWithThePattern) {
  std::mt19937 rng(11);
  const std::u32string alphabet = U"aB. \t\u00e9\u00C9x.";
  for (int i = 0; i < 20000; ++i) {
    auto text = random_text(rng, alphabet, 24);
    auto expected = patterns::three_words().search(text);
    auto got = patterns::three_word_run_start(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (got) {
      ASSERT_EQ(*got, expected->start()) << to_utf8(text);
    }
  }
}

TEST(LinearScans, PageRangeAgreesWithThePattern) {
  std::mt19937 rng(13);
  const std::u32string alphabet = U"pp.a1 2-\u2013xZ\n";
  for (int i = 0; i < 30000; ++i) {
    auto text = random_text(rng, alphabet, 16);
    auto expected = patterns::page_range().search(text);
    auto got = patterns::search_page_range(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (!got) continue;
    ASSERT_EQ(got->span(), expected->span()) << to_utf8(text);
    ASSERT_EQ(got->span(1), expected->span(1)) << to_utf8(text);
    ASSERT_EQ(got->span(2), expected->span(2)) << to_utf8(text);
  }
}

TEST(LinearScans, MedialYearAgreesWithThePattern) {
  std::mt19937 rng(19);
  const std::u32string alphabet = U"(1)2a. b\u0663";
  for (int i = 0; i < 20000; ++i) {
    auto text = random_text(rng, alphabet, 14);
    auto expected = patterns::medial_year().search(text);
    auto got = patterns::search_medial_year(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (!got) continue;
    ASSERT_EQ(got->span(), expected->span()) << to_utf8(text);
    ASSERT_EQ(got->span(1), expected->span(1)) << to_utf8(text);
  }
}

TEST(LinearScans, VolumeAgreesWithThePattern) {
  std::mt19937 rng(17);
  const std::u32string alphabet = U"12 (),:vol.iss";
  for (int i = 0; i < 30000; ++i) {
    auto text = random_text(rng, alphabet, 20);
    auto expected = patterns::volume().search(text);
    auto got = patterns::search_volume(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << to_utf8(text);
    if (!got) continue;
    ASSERT_EQ(got->span(), expected->span()) << to_utf8(text);
    ASSERT_EQ(got->named(U"vol"), expected->named(U"vol")) << to_utf8(text);
    ASSERT_EQ(got->named(U"issue"), expected->named(U"issue")) << to_utf8(text);
  }
}

TEST(LinearScans, LongTokenDoesNotExhaustTheEngine) {
  std::u32string token(100000, U'a');
  EXPECT_FALSE(patterns::three_word_run_start(token));
  EXPECT_FALSE(patterns::search_page_range(token));
  EXPECT_TRUE(patterns::three_word_run_start(token + U" b c"));
}

}  // namespace
}  // namespace bramblet
