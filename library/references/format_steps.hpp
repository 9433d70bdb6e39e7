// The steps of rewriting a reference. Each takes the text produced so far and
// gives the new text; the steps run from the rightmost part to the leftmost,
// so every span still to be used lies left of all changes made so far.
#pragma once

#include "html/inline_markup.hpp"
#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "references/kept_markup.hpp"
#include "references/reference.hpp"
#include "references/rich_text.hpp"

namespace bramblet {

struct FormatContext {
  const OptionsDict& options;
  // The tags of the entry kept in place, for HTML input; the text then holds
  // them from the start, and every part is replaced through them.
  KeptMarkup* markup = nullptr;
  DoiLookup* doi = nullptr;
  Span authors_span;  // the part whose elements a surname may be put back in
};

RichText format_doi(const Reference& r, const FormatContext& c, RichText input);
// The year taken from its place when it stands at `place` after the title.
RichText format_moved_year(const Reference& r, const FormatContext& c, YearPosition place,
                           RichText input);
RichText format_page_range(const Reference& r, const FormatContext& c, RichText input);
RichText format_volume(const Reference& r, const FormatContext& c, RichText input);
RichText format_volume_separator(const Reference& r, const FormatContext& c, RichText input);
RichText format_journal(const Reference& r, const FormatContext& c, RichText input);
RichText format_journal_separator(const Reference& r, const FormatContext& c, RichText input);
RichText format_article(const Reference& r, const FormatContext& c, RichText input);
RichText format_year(const Reference& r, const FormatContext& c, RichText input);
RichText format_authors(const Reference& r, const FormatContext& c, RichText input);
RichText format_numbering(const Reference& r, const FormatContext& c, RichText input);

// One author of the list; `first` is true for the first author only.
RichText format_author(const Author& author, const FormatContext& c, bool first);
// The text that replaces the journal name; `span` is the name's span and
// `after` the text that follows it.
RichText format(const Journal& journal, const FormatContext& c, Span span,
                std::u32string_view after = {});

}  // namespace bramblet
