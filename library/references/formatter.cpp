#include "references/formatter.hpp"

#include <optional>
#include <utility>

#include "options/text_operations.hpp"
#include "references/format_steps.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

std::u32string_view slice_of(const std::u32string& text, Span span) {
  return std::u32string_view(text).substr(span.start, span.stop - span.start);
}

// The part `span` replaced by `with`; in an HTML entry, the elements outside
// the part stay (see kept_markup.hpp).
void replace_part(const FormatContext& c, RichText& text, Span span, const RichText& with) {
  if (c.markup)
    c.markup->replace(text, span, with);
  else
    text.replace(span, with);
}

// `text` wrapped in the elements inside the part `part` that were open at
// `position` of the entry, written at the end of `out`; those around the
// whole part stay around it anyway.
void append_surrounded(RichText& out, const FormatContext& c, std::u32string_view text, Span part,
                       std::size_t position) {
  if (!c.markup) {
    out.append_text(text);
    return;
  }
  const auto open = c.markup->open_inside(part, position);
  for (auto tag : open) out.append_markup(tag);
  out.append_text(text);
  for (auto it = open.rbegin(); it != open.rend(); ++it) out.append_markup(_close_tag(*it));
}

RichText surrounded(const FormatContext& c, std::u32string_view text, Span part,
                    std::size_t position) {
  RichText out;
  append_surrounded(out, c, text, part, position);
  return out;
}

RichText styled(Style s, std::u32string_view text) {
  RichText out;
  out.append_markup(opening_tag(s)).append_text(text).append_markup(closing_tag(s));
  return out;
}

// Where `text` begins inside the part `span` of the line: a span may begin
// with punctuation or white space ("pp. 12-15", "(1998)").
std::size_t start_of(const std::u32string& line, Span span, std::u32string_view text) {
  const std::size_t at = line.find(text, span.start);
  return at < span.stop ? at : span.start;
}

// The new text of a part under its style option: the elements it had kept
// (preserve) or dropped (normal), or a style added inside them.
RichText styled_part(const FormatContext& c, Style s, std::u32string_view text, Span part,
                     std::size_t position) {
  if (s == Style::Normal) return RichText(text);
  RichText inner = s == Style::Preserve ? RichText(text) : styled(s, text);
  if (!c.markup) return inner;
  const auto open = c.markup->open_inside(part, position);
  RichText out;
  for (auto tag : open) out.append_markup(tag);
  out.append(inner);
  for (auto it = open.rbegin(); it != open.rend(); ++it) out.append_markup(_close_tag(*it));
  return out;
}

bool html_format(const FormatContext& c) { return c.options.flag(Options::HtmlFormat); }

}  // namespace

RichText format_doi(const Reference& r, const FormatContext& c, RichText input) {
  if (c.options.flag(Options::RemoveDoi)) {
    if (r.doi) replace_part(c, input, *r.doi, RichText());
    return input;
  }
  const auto retrieval = c.options.get<CrossrefMatch>(Options::CrossrefAPI);
  if (truth_value(retrieval) && !r.doi && c.doi) {
    auto found = c.doi->doi_from_title(slice_of(r.unparsed, r.article), is_fuzzy(retrieval));
    if (found && !found->empty()) input.append_text(U" ").append_text(*found);
  }
  return input;
}

// Whether anything follows the volume but punctuation, the year that moves
// away and a DOI: a volume that closes the reference («Computing 1 (1),
// 1983.») takes no separator before the pages it does not have.
bool facts_follow_volume(const Reference& r) {
  if (r.page_range) return true;
  const std::size_t end = r.doi ? r.doi->start : r.unparsed.size();
  for (std::size_t p = r.volume->span.stop; p < end; ++p) {
    if (r.year.position != YearPosition::Medial && p >= r.year.span.start && p < r.year.span.stop)
      continue;
    if (unicode::is_alnum(r.unparsed[p])) return true;
  }
  return false;
}

RichText format_moved_year(const Reference& r, const FormatContext& c, YearPosition place,
                           RichText input) {
  if (r.year.position != place || place == YearPosition::Medial) return input;
  // Between the journal and the volume, or the volume and the pages, the
  // separators written there take the year's place.
  if (place != YearPosition::Terminal) {
    replace_part(c, input, r.year.span, RichText());
    return input;
  }
  // A full stop already before the year (line breaks included) needs no other,
  // nor does a journal name written with a point at its end right before it
  // («Artif.Intell., 1988.»). Nor does a year inside brackets that close after
  // it («(London: SCM, 1990)»).
  auto prefix = trim_end(std::u32string_view(r.unparsed).substr(0, r.year.span.start));
  const bool journal_point =
      r.journal && r.journal->journal && r.journal->span.stop == prefix.size() &&
      r.journal->journal->in_form(c.options.get<NameForm>(Options::JournalNameForm))
          .ends_with(U'.');
  const bool ends_with_full_stop = (!prefix.empty() && prefix.back() == U'.') || journal_point;
  const bool bracket_follows =
      r.year.span.stop < r.unparsed.size() && r.unparsed[r.year.span.stop] == U')';
  replace_part(c, input, r.year.span,
               RichText(ends_with_full_stop || bracket_follows ? U"" : U"."));
  return input;
}

RichText format_page_range(const Reference& r, const FormatContext& c, RichText input) {
  if (!r.page_range) return input;
  const auto& pages = *r.page_range;
  std::u32string text = format_range(c.options.get<PageSeparator>(Options::PageRangeSeparator),
                                     pages.first, pages.last);
  // The span takes the white space before the first page; pages that do not
  // follow the volume directly must not be glued to the word before them, nor
  // to the punctuation after a number that was not read as the volume («22,
  // 597-603» is no «22,597-603») or after a label («P. 279»).
  const bool after_volume = r.volume && r.volume->span.stop == pages.span.start;
  const char32_t before = pages.span.start > 0 ? r.unparsed[pages.span.start - 1] : U'\0';
  const bool spaced =
      pages.span.start < r.unparsed.size() && unicode::is_space(r.unparsed[pages.span.start]);
  if (!after_volume && (unicode::is_alnum(before) ||
                        (spaced && (before == U',' || before == U';' || before == U'.'))))
    text.insert(text.begin(), U' ');
  const std::size_t first_page = start_of(r.unparsed, pages.span, pages.first);
  replace_part(c, input, pages.span, surrounded(c, text, pages.span, first_page));
  return input;
}

RichText format_volume(const Reference& r, const FormatContext& c, RichText input) {
  if (!r.volume) return input;
  std::u32string text = r.volume->volume;
  if (r.volume->issue && !r.volume->issue->empty() && !c.options.flag(Options::RemoveIssue))
    text += U" (" + *r.volume->issue + U")";
  if (facts_follow_volume(r))
    text += format(c.options.get<VolumeFormatting>(Options::VolumeFormatting));
  const auto volume_style = c.options.get<Style>(Options::VolumeStyle);
  const Span span = r.volume->span;
  if (!html_format(c))
    replace_part(c, input, span, RichText(text));
  else
    replace_part(c, input, span, styled_part(c, volume_style, text, span, span.start));
  return input;
}

RichText format_volume_separator(const Reference& r, const FormatContext& c, RichText input) {
  if (!r.volume_separator) return input;
  replace_part(c, input, *r.volume_separator,
               RichText(format(c.options.get<VolumeSeparator>(Options::VolumeSeparator))));
  return input;
}

RichText format(const Journal& journal, const FormatContext& c, Span span,
                std::u32string_view after) {
  std::u32string_view name = journal.in_form(c.options.get<NameForm>(Options::JournalNameForm));
  // «Artif.Intell.» before the point that closed the name as written: one
  // point, not two.
  if (name.ends_with(U'.') && after.starts_with(U'.')) name.remove_suffix(1);
  if (!html_format(c)) return RichText(name);
  const auto journal_style = c.options.get<Style>(Options::JournalStyle);
  return styled_part(c, journal_style, name, span, span.start);
}

RichText format_journal(const Reference& r, const FormatContext& c, RichText input) {
  if (!r.journal || !r.journal->journal) return input;
  // What follows the name stays after it unless a part that is rewritten
  // takes it: the year that moves away («Soc Sci Med. 1988;») or the volume
  // separator («Rheumatism. 34(5)»).
  const std::size_t stop = r.journal->span.stop;
  const auto covers = [stop](const Span& s) { return s.start <= stop && stop < s.stop; };
  const bool rewritten = (r.year.position != YearPosition::Medial && covers(r.year.span)) ||
                         (r.volume_separator && covers(*r.volume_separator));
  const std::u32string_view after =
      rewritten ? std::u32string_view() : std::u32string_view(r.unparsed).substr(stop);
  replace_part(c, input, r.journal->span, format(*r.journal->journal, c, r.journal->span, after));
  return input;
}

RichText format_journal_separator(const Reference& r, const FormatContext& c, RichText input) {
  const auto separator = c.options.get<JournalSeparator>(Options::JournalSeparator);
  if (!r.journal_separator || separator == JournalSeparator::Unchanged) return input;
  // «S. E. Han, G. Chen, Nano Lett. 2010, 10, 1012.»: without a title there
  // is nothing to part the journal from.
  if (r.journal_separator->start == r.journal_separator->stop && r.article.start == r.article.stop)
    return input;
  replace_part(c, input, *r.journal_separator, RichText(std::u32string(format(separator)) + U" "));
  return input;
}

RichText format_article(const Reference&, const FormatContext&, RichText input) {
  // The title's words are never altered, and in an HTML entry its tags
  // never left their places.
  return input;
}

RichText format_year(const Reference& r, const FormatContext& c, RichText input) {
  const Span span = r.year.position == YearPosition::Medial ? r.year.span : r.year_gap();
  auto year = bramblet::format_year(c.options.get<YearFormat>(Options::YearFormat),
                                    r.year.date.empty() ? r.year.text : r.year.date);
  // «n.d.» takes no second point after it.
  if (year.ends_with(U"..")) year.pop_back();
  RichText text;
  text.reserve(year.size() + 2);
  text.append_text(U" ");
  append_surrounded(text, c, year, r.year.span, start_of(r.unparsed, r.year.span, r.year.text));
  text.append_text(U" ");
  replace_part(c, input, span, text);
  return input;
}

namespace {

// One author written at the end of `out`: the list is written into one text.
void append_author(RichText& out, const Author& author, const FormatContext& c, bool first) {
  const bool no_period = c.options.flag(Options::InitialsNoPeriod);
  if (author.is_et_al()) {
    out.append_text(no_period ? U"et al" : U"et al.");
    return;
  }
  if (author.is_mark()) {
    out.append_text(author.surname());
    return;
  }
  std::u32string without_periods;
  std::u32string_view initials = author.initials();
  if (no_period) {
    without_periods.reserve(initials.size());
    for (char32_t ch : initials)
      if (ch != U'.') without_periods.push_back(ch);
    initials = without_periods;
  }

  const auto surname_style = c.options.get<Style>(Options::SurnameStyle);
  const auto append_surname = [&] {
    if (!html_format(c))
      out.append_text(author.surname());
    else
      out.append(
          styled_part(c, surname_style, author.surname(), c.authors_span, author.span().start));
  };
  const bool initials_before = c.options.flag(Options::InitialsBefore) && !first;
  // A name read without initials («Le Monde») is its surname alone.
  if (author.is_organisation() || initials.empty()) {
    append_surname();
  } else if (initials_before) {
    out.append_text(initials).append_text(U" ");
    append_surname();
  } else {
    append_surname();
    out.append_text(no_period ? U" " : U", ").append_text(initials);
  }
  // «Smith, J.R., Jr.», «J.R. Smith Jr.», «Smith JR Jr».
  std::u32string_view suffix = author.suffix();
  if (suffix.empty()) return;
  if (no_period && suffix.ends_with(U'.')) suffix.remove_suffix(1);
  const bool comma = !no_period && !initials_before && !author.initials().empty();
  out.append_text(comma ? U", " : U" ").append_text(suffix);
}

}  // namespace

RichText format_author(const Author& author, const FormatContext& c, bool first) {
  RichText out;
  append_author(out, author, c, first);
  return out;
}

// «and» in another language stays as written: the chosen separator keeps or
// leaves out its comma around it.
std::u32string last_separator(const AuthorsField& authors, LastSeparator chosen) {
  if (authors.conjunction.empty()) return std::u32string(text(chosen));
  const bool comma = chosen == LastSeparator::Comma || chosen == LastSeparator::CommaAnd;
  return (comma ? U", " : U" ") + authors.conjunction + U" ";
}

RichText format_authors(const Reference& r, const FormatContext& c, RichText input) {
  const auto& authors = r.authors.list;
  if (authors.empty()) return input;
  RichText list;
  // Written names take about the room the names read took: room for that and
  // some more spares the list's growing.
  list.reserve(2 * (r.authors.span.stop - r.authors.span.start) + 16);
  append_author(list, authors[0], c, true);
  for (std::size_t i = 1; i < authors.size(); ++i) {
    const bool last = i + 1 == authors.size();
    // The et-al author is never preceded by "&" or "and".
    if (last && !authors[i].is_et_al())
      list.append_text(
          last_separator(r.authors, c.options.get<LastSeparator>(Options::LastNameSep)));
    else
      list.append_text(U", ");
    append_author(list, authors[i], c, false);
  }
  // «Meisch, Lynn 1987.», «Department of Defense 2004.»: a list that ends with
  // a full given name or a body's name needs the point before a year without
  // brackets as much as one without periods does.
  const Author& last = authors.back();
  const std::u32string& last_word = last.suffix().empty() ? last.initials() : last.suffix();
  const bool ends_with_word =
      last.is_organisation() || (!last.is_et_al() && !last.is_mark() && !last_word.empty() &&
                                 unicode::is_lower(last_word.back()));
  const bool period_after = !has_paren(c.options.get<YearFormat>(Options::YearFormat)) &&
                            (c.options.flag(Options::InitialsBefore) ||
                             c.options.flag(Options::InitialsNoPeriod) || ends_with_word);
  if (period_after && list.last_text_character() != U'.') list.append_text(U".");
  replace_part(c, input, r.authors.span, list);
  return input;
}

RichText format_numbering(const Reference& r, const FormatContext& c, RichText input) {
  if (!c.options.flag(Options::KeepNumbering) && r.numbering)
    replace_part(c, input, *r.numbering, RichText());
  return input;
}

std::u32string format_reference(const Reference& reference, const OptionsDict& options,
                                const ExtractedTags* tags, DoiLookup* doi) {
  Reference::assert_parts_order(reference.collect_slices());
  std::optional<KeptMarkup> markup;
  if (tags) markup.emplace(*tags);
  const Reference& r = reference;
  const FormatContext c{options, markup ? &*markup : nullptr, doi, r.authors.span};
  RichText text;
  if (markup) {
    text = markup->with_tags(r.unparsed);
  } else {
    // Room for the parts to grow in their places without moving the line.
    text.reserve(r.unparsed.size() + r.unparsed.size() / 4 + 16);
    text.append_text(r.unparsed);
  }
  text = format_doi(r, c, std::move(text));
  // The year moves to the authors; it leaves its place in the order of the
  // parts, so that every replacement still lies left of the ones before.
  const bool move_year = options.flag(Options::ProcessAuthorsAndYear);
  if (move_year) text = format_moved_year(r, c, YearPosition::Terminal, std::move(text));
  if (options.flag(Options::ProcessPageRangeVolume))
    text = format_page_range(r, c, std::move(text));
  if (move_year) text = format_moved_year(r, c, YearPosition::AfterVolume, std::move(text));
  if (options.flag(Options::ProcessPageRangeVolume)) {
    text = format_volume(r, c, std::move(text));
    text = format_volume_separator(r, c, std::move(text));
  }
  if (move_year) text = format_moved_year(r, c, YearPosition::AfterJournal, std::move(text));
  if (options.flag(Options::ProcessJournalName)) {
    text = format_journal(r, c, std::move(text));
    text = format_journal_separator(r, c, std::move(text));
  }
  text = format_article(r, c, std::move(text));
  if (options.flag(Options::ProcessAuthorsAndYear)) {
    text = format_year(r, c, std::move(text));
    text = format_authors(r, c, std::move(text));
  }
  text = format_numbering(r, c, std::move(text));
  text.normalize_and_trim();
  // An entry of an HTML list comes out as HTML: its text escaped exactly once,
  // its elements balanced.
  if (tags) text.balance_tags();
  return std::move(text).render(tags != nullptr);
}

}  // namespace bramblet
