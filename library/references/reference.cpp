/*
 * Computes on the spans of a parsed line and leaves the record itself unchanged. A DOI goes onto
 * the end of a copy, so spans found earlier still fit the longer text. The present parts are
 * listed in reading order, which is the form the order check takes.
 */
#include "references/reference.hpp"

#include "text/positioned_string.hpp"

namespace bramblet {

Reference Reference::append_doi(std::u32string_view text) const {
  Reference copy = *this;
  // A line of 40 characters and a text of 12 give the DOI span 40 to 52, replacing a DOI span the
  // copy already had.
  const std::size_t old_length = unparsed.size();
  copy.unparsed.append(text);
  copy.doi = Span{old_length, old_length + text.size()};
  return copy;
}

Span Reference::year_gap() const {
  auto r = normalize_range(
      Range(static_cast<long long>(authors.span.stop), static_cast<long long>(article.start)),
      unparsed.size());
  return {r.start, r.stop};
}

// The year's position picks one of four places, so the year is listed once.
std::vector<Span> Reference::collect_slices() const {
  std::vector<Span> spans;
  spans.reserve(REFERENCE_FIELD_COUNT);
  if (numbering) spans.push_back(*numbering);
  spans.push_back(authors.span);
  if (year.position == YearPosition::Medial) spans.push_back(year.span);
  spans.push_back(article);
  if (journal_separator) spans.push_back(*journal_separator);
  if (journal) spans.push_back(journal->span);
  if (year.position == YearPosition::AfterJournal) spans.push_back(year.span);
  if (volume_separator) spans.push_back(*volume_separator);
  if (volume) spans.push_back(volume->span);
  if (year.position == YearPosition::AfterVolume) spans.push_back(year.span);
  if (page_range) spans.push_back(page_range->span);
  if (year.position == YearPosition::Terminal) spans.push_back(year.span);
  if (doi) spans.push_back(*doi);
  return spans;
}

// Spans may touch or leave gaps: 0-5 before 5-9 passes, 0-6 before 5-9 throws.
void Reference::assert_parts_order(const std::vector<Span>& spans) {
  for (std::size_t i = 0; i + 1 < spans.size(); ++i)
    if (spans[i].stop > spans[i + 1].start) throw PartsOrderError();
}

}  // namespace bramblet
