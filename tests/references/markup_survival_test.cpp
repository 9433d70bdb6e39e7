// Markup that survives formatting: on a real list whose journal names are in
// <i> and volumes in <b>, no recognised entry loses an element of either kind.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include "common/test_data.hpp"
#include "html/html_list.hpp"
#include "journals/journal_matcher.hpp"
#include "references/html_driver.hpp"
#include "text/line_reader.hpp"
#include "text/regex.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Opening <i> and <b> tags, counted separately.
std::pair<std::size_t, std::size_t> italic_and_bold(std::u32string_view text) {
  static const Regex opening(U"<\\s*([ib])(?:\\s[^>]*)?>", Regex::IgnoreCase);
  std::pair<std::size_t, std::size_t> n{0, 0};
  for (std::size_t at = 0;;) {
    const auto tag = opening.search(text, at);
    if (!tag) return n;
    (tag->str(1) == U"i" || tag->str(1) == U"I" ? n.first : n.second) += 1;
    at = tag->end();
  }
}

// The recognised entries of the document whose formatted content holds fewer
// <i> or fewer <b> elements than the entry had.
std::size_t entries_losing_markup(const std::filesystem::path& document,
                                  const JournalFinder& matcher) {
  OptionsDict options = default_options();
  options.set_flag(Options::HtmlFormat, true);
  std::ifstream input(document, std::ios::binary);
  std::ifstream again(document, std::ios::binary);
  HTMLList list(read_all_text(input));
  HTMLList originals(read_all_text(again));
  auto original = originals.begin();
  std::size_t losing = 0;
  std::size_t losing_italics = 0;
  for (const auto& processed : processed_references(list, options, &matcher, nullptr)) {
    const ListEntry before = *original;
    ++original;
    if (processed.content.starts_with(U"*")) continue;
    const auto had = italic_and_bold(before.content);
    const auto has = italic_and_bold(processed.content);
    if (has.first < had.first || has.second < had.second) {
      ++losing;
      std::cout << to_utf8(before.content) << "\n  -> " << to_utf8(processed.content) << "\n";
    }
    if (has.first < had.first) ++losing_italics;
  }
  std::cout << "of which losing <i>: " << losing_italics << "\n";
  return losing;
}

TEST(MarkupSurvival, NoRecognisedEntryOfTheRealListLosesItsItalicsOrBold) {
  BRAMBLET_REQUIRE_SHARED_DATA(data);
  const JournalMatcher matcher(data / "journals" / "Journal_abbreviations.csv");
  const std::size_t losing = entries_losing_markup(data / "references" / "gold.html", matcher);
  std::cout << "recognised entries of gold.html losing <i>/<b>: " << losing << "\n";
  EXPECT_EQ(losing, 0u);
}

}  // namespace
}  // namespace bramblet
