// The trie scan against a naive scan over the real journal list, on texts
// glued together from names of that list, pieces of them and filler words.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/test_data.hpp"
#include "journals/journal_matcher.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using Found = MultiPatternMatcher::Found;

// At every position where a match may begin, the longest list name that
// starts there and may end where it ends; then on past it.
class NaiveScan {
 public:
  // Numbers the names as the matcher does, four to a row, so that the results can be compared
  // directly. When a text occurs again, emplace leaves the first entry in place.
  explicit NaiveScan(const JournalTable& table) {
    // Short strings keep their characters inside the string object itself, so a vector that grew
    // would move them and leave the views in the map dangling.
    names_.reserve(table.size() * N_NAME_FORMS);  // the map's keys point into these
    for (std::size_t number = 0; number < table.size() * N_NAME_FORMS; ++number) {
      names_.push_back(
          table.name(number / N_NAME_FORMS, static_cast<NameForm>(number % N_NAME_FORMS)));
      first_number_.emplace(names_.back(), number);  // keeps the smallest number
      longest_ = std::max(longest_, names_.back().size());
    }
  }

  // Going on at the end of a match keeps the matches from overlapping. A match has at least one
  // character, so the loop moves forward each time.
  std::vector<Found> scan(std::u32string_view text) const {
    std::vector<Found> all;
    for (std::size_t i = 0; i < text.size();) {
      // A match may begin anywhere except between two word characters. The test for 0 comes first
      // because it guards text[i - 1].
      if (i == 0 || !word(text[i]) || !word(text[i - 1])) {
        if (auto found = longest_at(text, i)) {
          all.push_back(*found);
          i = found->span.stop;
          continue;
        }
      }
      ++i;
    }
    return all;
  }

 private:
  static bool word(char32_t c) { return unicode::is_word(c); }

  // Tries the lengths from the longest name downwards, so the first hit is the longest. An end
  // that cuts a word is passed over and shorter lengths are still tried. Length 0 is never tried,
  // so an empty name cannot match. The position must lie inside the text.
  std::optional<Found> longest_at(std::u32string_view text, std::size_t i) const {
    for (std::size_t n = std::min(longest_, text.size() - i); n > 0; --n) {
      const std::size_t end = i + n;
      if (end < text.size() && word(text[end]) && word(text[end - 1])) continue;
      auto it = first_number_.find(text.substr(i, n));
      if (it != first_number_.end()) return Found{{i, end}, it->second};
    }
    return std::nullopt;
  }

  std::vector<std::u32string> names_;
  std::unordered_map<std::u32string_view, std::size_t> first_number_;
  std::size_t longest_ = 0;
};

// Joins one to six pieces. The empty separator lets names run into each other, which tests the
// word edges.
std::u32string random_text(std::mt19937& rng, const JournalTable& table) {
  static const std::vector<std::u32string> fillers = {
      U"Studies", U"on",     U"the",    U"Cellulose", U"of",         U"12:",
      U"(3)",     U"1-5",    U"et al.", U"Journal",   U"J.",         U"Acta",
      U"Ann.",    U"Nature", U"Rev",    U"Int",       U"\u00C9tude", U"\u00FC"};
  static const std::vector<std::u32string> separators = {U"",   U" ", U". ",     U", ",
                                                         U": ", U"-", U"\u00A0", U"."};
  // The distribution includes both ends, hence n - 1; n must be at least 1. The calls below pass
  // name.size() + 1, which holds even for an empty name.
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::u32string text;
  const std::size_t pieces = 1 + pick(6);
  for (std::size_t p = 0; p < pieces; ++p) {
    if (p > 0) text += separators[pick(separators.size())];
    const auto name = table.name(pick(table.size()), static_cast<NameForm>(pick(N_NAME_FORMS)));
    // Four equally likely choices: a whole name, its beginning, its end, or a filler. A cut can
    // fall at either end of the name and so give nothing or the whole name.
    switch (pick(4)) {
      case 0:
        text += name;
        break;
      case 1:
        text += name.substr(0, pick(name.size() + 1));
        break;
      case 2:
        text += name.substr(pick(name.size() + 1));
        break;
      default:
        text += fillers[pick(fillers.size())];
    }
  }
  return text;
}

TEST(MatcherScan, AgreesWithANaiveScanOnTheRealList) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  const JournalMatcher matcher(data / "journals" / "Journal_abbreviations.csv");
  const NaiveScan naive(matcher.table());
  // A fixed seed, so that a failure comes back with the same texts on the same standard library.
  std::mt19937 rng(20240611);
  std::size_t matches = 0;
  for (int round = 0; round < 400; ++round) {
    const auto text = random_text(rng, matcher.table());
    const auto expected = naive.scan(text);
    ASSERT_EQ(matcher.matcher().find_all(text), expected) << to_utf8(text);
    matches += expected.size();

    const auto hit = matcher.extract_journal(text);
    ASSERT_EQ(hit.has_value(), !expected.empty()) << to_utf8(text);
    if (!hit) continue;
    // extract_journal must give the last of the matches that the full scan finds.
    EXPECT_EQ(hit->span, expected.back().span) << to_utf8(text);
    // Dividing by the number of forms leads back to the row: pattern 7 is form 3 of row 1.
    EXPECT_EQ(hit->names, matcher.table()[expected.back().pattern / N_NAME_FORMS]) << to_utf8(text);
  }
  EXPECT_GT(matches, 400u);  // the texts do hold names
}

}  // namespace
}  // namespace bramblet
