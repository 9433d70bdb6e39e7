// The journal abbreviation list, loaded once, and the question the parser
// asks of it: which journal name stands in a piece of text, and where.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "journals/journal_list.hpp"
#include "ports/journal_finder.hpp"

namespace bramblet {

class JournalMatcher final : public JournalFinder {
 public:
  // The list that ships with the program (resource Journal_abbreviations.csv).
  JournalMatcher();
  // Builds completely or throws JournalListError naming the file and the fault.
  explicit JournalMatcher(const std::filesystem::path& list_file);

  // The journal whose name is the last match of a whole-word, leftmost-longest
  // scan of the text, with the span where that match was found. When several
  // rows hold the matched text, the first row of the file is taken.
  std::optional<JournalHit> extract_journal(std::u32string_view text) const override;
  std::optional<JournalHit> journal_at(std::u32string_view text,
                                       std::size_t position) const override;
  std::optional<Span> journal_span_at(std::u32string_view text,
                                      std::size_t position) const override;

  // The four forms of every journal, in file order; valid while this lives.
  JournalTable table() const { return JournalTable(matcher_); }
  // Pattern number 4 × row + form.
  const MultiPatternMatcher& matcher() const { return matcher_; }

 private:
  MultiPatternMatcher matcher_;
};

// Where the shipped list is looked for.
std::filesystem::path journal_list_path();

}  // namespace bramblet
