// Reading each part of a reference back from its span in the bracketed form.
// Every reader gets the span, the text without brackets and the journal
// matcher, and throws MalformedForm when the span cannot be the part that
// step 1 wrapped.
#pragma once

#include <string_view>

#include "ports/journal_finder.hpp"
#include "references/reference.hpp"

namespace bramblet {

Span _numbering_from_slice(Span span, std::u32string_view text, const JournalFinder* matcher);
// The authors as the parser reads them from the same text.
AuthorsField _authors_from_slice(Span span, std::u32string_view text, const JournalFinder* matcher,
                                 YearPosition position);
// The first digits with at most one lower-case letter after them.
YearField _year_from_slice(Span span, std::u32string_view text, const JournalFinder* matcher,
                           YearPosition position);
Span _article_from_slice(Span span, std::u32string_view text, const JournalFinder* matcher);
Span _journal_separator_from_slice(Span span, std::u32string_view text,
                                   const JournalFinder* matcher);
// The journal found in the span's text alone; without one the record keeps
// only the span, and the journal text is left as it stands.
JournalField _journal_from_slice(Span span, std::u32string_view text, const JournalFinder* matcher);
Span _volume_separator_from_slice(Span span, std::u32string_view text,
                                  const JournalFinder* matcher);
// The whole span must be a volume notation.
VolumeField _volume_from_slice(Span span, std::u32string_view text, const JournalFinder* matcher);
// The whole span must be a page range.
PageRangeField _page_range_from_slice(Span span, std::u32string_view text,
                                      const JournalFinder* matcher);
Span _doi_from_slice(Span span, std::u32string_view text, const JournalFinder* matcher);

}  // namespace bramblet
