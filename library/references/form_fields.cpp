#include "references/form_fields.hpp"

#include <algorithm>
#include <string>

#include "references/parser.hpp"
#include "references/patterns.hpp"
#include "references/plausibility.hpp"
#include "references/two_step.hpp"
#include "text/positioned_string.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

std::u32string_view slice_text(Span span, std::u32string_view text) {
  return text.substr(span.start, span.length());
}

}  // namespace

Span _numbering_from_slice(Span span, std::u32string_view, const JournalFinder*) { return span; }

AuthorsField _authors_from_slice(Span span, std::u32string_view text, const JournalFinder*,
                                 YearPosition position) {
  const PositionedString piece(std::u32string(slice_text(span, text)), span.start, span.stop);
  // Before a year between the authors and the title, the authors may be the
  // name of a body: read them as the reader of the line did.
  if (position == YearPosition::Medial) {
    std::size_t next = span.stop;
    while (next < text.size() && unicode::is_space(text[next])) ++next;
    const bool closed_by_year = next < text.size() && text[next] == U'(';
    if (reads_as_organisation(piece.content(), closed_by_year) ||
        reads_as_one_word_author(piece.content()))
      if (auto list = read_names_or_organisation(piece, text.substr(span.stop)))
        return AuthorsField{std::move(*list), span, written_conjunction(piece.content())};
  }
  try {
    return AuthorsField{parse_authors(piece), span, written_conjunction(piece.content())};
  } catch (const AuthorsRunOut&) {
    throw MalformedForm("the authors cannot be read");
  }
}

YearField _year_from_slice(Span span, std::u32string_view text, const JournalFinder*,
                           YearPosition position) {
  const std::u32string_view year = slice_text(span, text);
  // The year's bracket may follow the separator the year took along («, (August, 1958).»).
  const std::size_t open = year.find(U'(');
  if (auto dated = patterns::year_with_date().match(year, open == year.npos ? 0 : open))
    return YearField{std::u32string(*dated->named(U"year")), span, position,
                     std::u32string(*dated->named(U"date"))};
  if (auto first_published = patterns::year_then_first_published().match(year, 0))
    return YearField{std::u32string(*first_published->named(U"year")), span, position,
                     std::u32string(*first_published->named(U"date"))};
  if (auto undated = patterns::undated_year().match(year, 0))
    return YearField{U"", span, position, std::u32string(*undated->named(U"date"))};
  // «, September 1990.»: a year at the end with its month before it.
  if (auto dated = patterns::month_then_year().search(year))
    return YearField{std::u32string(*dated->named(U"year")), span, position,
                     std::u32string(*dated->named(U"date"))};
  // «2010 Dec 3;»: a year after the journal with its month.
  if (auto dated = patterns::year_and_month().search(year); dated && dated->has(U"month"))
    return YearField{std::u32string(*dated->named(U"year")), span, position,
                     patterns::year_and_month_date(*dated)};
  auto m = patterns::year_digits().search(year);
  if (!m) throw MalformedForm("the year holds no digit");
  return YearField{std::u32string(m->str()), span, position};
}

Span _article_from_slice(Span span, std::u32string_view, const JournalFinder*) { return span; }

Span _journal_separator_from_slice(Span span, std::u32string_view, const JournalFinder*) {
  return span;
}

JournalField _journal_from_slice(Span span, std::u32string_view text,
                                 const JournalFinder* matcher) {
  JournalField field{std::nullopt, span};
  if (matcher)
    if (auto hit = matcher->extract_journal(slice_text(span, text)))
      field.journal = Journal{std::move(hit->names)};
  return field;
}

Span _volume_separator_from_slice(Span span, std::u32string_view, const JournalFinder*) {
  return span;
}

VolumeField _volume_from_slice(Span span, std::u32string_view text, const JournalFinder*) {
  const std::u32string_view volume = slice_text(span, text);
  // A bare number stands for the volume in lists whose year or pages follow
  // it, with the point that closes it in lists that close each fact so
  // («Vol. 31. P. 219»).
  const auto is_digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  const std::u32string_view number =
      volume.ends_with(U'.') ? volume.substr(0, volume.size() - 1) : volume;
  if (!number.empty() && std::all_of(number.begin(), number.end(), is_digit))
    return VolumeField{std::u32string(number), std::nullopt, span};
  auto m = patterns::volume().fullmatch(volume);
  // «305, (5689),»: an issue after a comma, as chemistry lists write it;
  // «83 ;», «12 (3) :»: the punctuation a volume took along after a space.
  static const Regex issue_after_comma(U"(?<vol>\\d+)\\s*,\\s*\\((?<issue>\\d[^)]*)\\)[,:;.]?");
  static const Regex spaced_punctuation(U"(?<vol>\\d+)\\s*(?:\\((?<issue>\\d[^)]*)\\))?\\s*[,:;.]");
  if (!m) m = issue_after_comma.fullmatch(volume);
  if (!m) m = spaced_punctuation.fullmatch(volume);
  if (!m) throw MalformedForm("the volume is not a volume notation");
  std::optional<std::u32string> issue;
  if (auto i = m->named(U"issue")) issue = std::u32string(*i);
  return VolumeField{std::u32string(m->named(U"vol").value_or(U"")), std::move(issue), span};
}

PageRangeField _page_range_from_slice(Span span, std::u32string_view text, const JournalFinder*) {
  auto m = patterns::page_range().fullmatch(slice_text(span, text));
  // «12–23.e1», «463.e1-463.e7»: electronic pages of a printed article.
  static const Regex electronic_pages(
      U"(?:pp\\.)?\\s*([A-Za-z]*\\d+(?:\\.e\\d+)?)\\s?[-\u2010-\u2015]\\s?([A-Za-z]*\\d+(?:\\.e\\d+"
      U")?)\\S?");
  if (!m) m = electronic_pages.fullmatch(slice_text(span, text));
  if (!m) throw MalformedForm("the page range is not a page range");
  return PageRangeField{std::u32string(trim(m->str(1))), std::u32string(trim(m->str(2))), span};
}

Span _doi_from_slice(Span span, std::u32string_view, const JournalFinder*) { return span; }

}  // namespace bramblet
