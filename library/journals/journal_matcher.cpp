/*
 * Answers which journal a stretch of text names by building one matcher from the list file and
 * translating its matches back to rows. The constructors do all the loading, and the const lookups
 * only query the finished matcher.
 */
#include "journals/journal_matcher.hpp"

#include <utility>

#include "support/resources.hpp"

namespace bramblet {
namespace {

MultiPatternMatcher build(const std::filesystem::path& list_file) {
  auto list = journal_list::load(list_file);
  return journal_list::make_matcher(journal_list::fill_missing(list)).matcher;
}

}  // namespace

std::filesystem::path journal_list_path() { return get_resource(journal_list::kResourceName); }

JournalMatcher::JournalMatcher() : JournalMatcher(journal_list_path()) {}

JournalMatcher::JournalMatcher(const std::filesystem::path& list_file)
    : matcher_(build(list_file)) {}

std::optional<JournalHit> JournalMatcher::extract_journal(std::u32string_view text) const {
  auto found = matcher_.find_last(text);
  if (!found) return std::nullopt;
  // Patterns are numbered row by row, so the division drops the form and leaves the row: with four
  // forms, pattern 10 is form 2 of row 2.
  return JournalHit{table()[found->pattern / N_NAME_FORMS], found->span};
}

std::optional<JournalHit> JournalMatcher::journal_at(std::u32string_view text,
                                                     std::size_t position) const {
  auto found = matcher_.find_at(text, position);
  if (!found) return std::nullopt;
  return JournalHit{table()[found->pattern / N_NAME_FORMS], found->span};
}

std::optional<Span> JournalMatcher::journal_span_at(std::u32string_view text,
                                                    std::size_t position) const {
  // Same lookup as journal_at, but without building the row's name strings.
  auto found = matcher_.find_at(text, position);
  if (!found) return std::nullopt;
  return found->span;
}

}  // namespace bramblet
