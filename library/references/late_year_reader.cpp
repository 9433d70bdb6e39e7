// References whose year stands late in the line, after the title:
//   Vancouver    «Smith J, Jones KL. Title. J Zool. 2001;12(3):1-5.»
//   ACS          «Miller, D. M.; Turner, P. Cell 1978, 14, 511-521.»
//   numbered     «[1] H.E. Longino, Journal Name 11 (1997) 119.»
//                «1. J. P. Collman, J. I. Brauman. Acc. Chem. Res. 10, 265 (1977).»
//                «[27] Laurent Hyafil and Ronald L Rivest. Title. Letters, 5(1):15–17, 1976.»
//   humanities   «Worthen, Samuel Copp. Title. Journal 20, no. 3 (1948) 305–312.»
//                «———. Watt. Paris: Olympia Press, 1953.»
// The author list is read by its form; the year and what surrounds it are
// read from the end of the line.
#include <algorithm>
#include <array>

#include "references/name_lists.hpp"
#include "references/parser.hpp"
#include "references/patterns.hpp"
#include "references/plausibility.hpp"
#include "references/reading_steps.hpp"
#include "references/style_readers.hpp"
#include "text/block_scan.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

#define DASHES U"[-\u2010\u2011\u2012\u2013\u2014\u2015]"
// «119», «e17234», and the electronic pages of a printed article («23.e1»).
#define PAGE U"[A-Za-z]*\\d+(?:\\.e\\d+)?"
// A note after the year or the pages, kept where it stands: a bracketed one
// («[PMID: 10593560]», «[PubMed]»), one in round brackets after the point
// that closes the facts («1995. (See also Working Note 70).»), the extent
// of a book after its year, with its series («2011. 145 p. (L’ailleurs du
// corps).», «1988, 312 pp.»), the medium of the copy read («53-88. Web.»,
// «2011. 24–114. Print.»), or the address of the work, perhaps with the day
// it was read («May 28, 2013. http://www.nytimes.com/…», «(2011).
// http://firstmonday.org/… (accessed 5 May 2014)»).
#define NOTE                                                                      \
  U"(?<note>\\s*\\[[^\\]]*\\]\\.?"                                                \
  U"|(?<=\\.)\\s+\\([^()]{1,120}\\)\\.?"                                          \
  U"|(?<=[.,])\\s+\\d{1,5}\\s?(?:p|pp|pages|S)\\.?(?:\\s*\\([^()]{1,80}\\)\\.?)?" \
  U"|(?<=\\.)\\s+(?:Print|Web)\\."                                                \
  U"|(?<=[.,)])\\s+<?(?:https?://|www\\.)\\S+?>?[.,]?"                            \
  U"(?:\\s+\\(?(?:[Aa]ccessed|[Rr]etrieved|[Cc]onsult[ée])\\b[^()\\[\\]]{0,60}\\)?\\.?)?)?"

// The year after the journal, then the volume and the pages:
// «2001;12(3):1-5», «2010 Mar 18;29(11): 1611-21», «1978, 14, 511-521»,
// «1988, vol. 27, no 2, p. 135-141», and as lists in Russian write it, each
// fact closed by a point: «2002. Vol. 42. No 3. P. 279-297.», «1998. Т. 70.
// №3. С. 721.» (the labels and the number stay as written). A journal without
// volumes numbers its issues alone: «2007, n°59. p. 18-29», «2008, no 6, pp.
// 654-659», «1997, nr 29».
const Regex& year_volume_pages() {
  static const Regex r(
      U"(?<year>[12]\\d{3}[a-z]?)"
      BRAMBLET_MONTH_AFTER_YEAR U"?"
      U"(?<sep>\\s*[;,.:]?\\s*)(?<label>(?:[Vv]ol|V|Т)\\.\\s*|(?:[nN]°|[Nn][or]\\.?)\\s*)?(?<vol>\\d+)\\s*(?:,?\\s*\\((?<issue>\\d[^()]{0,11})\\))?"
      U"(?<number>(?:,|\\.(?=\\s*№|\\s+No))\\s*(?:[Nn]o|n°|№)\\.?\\s*\\d+)?"
      U"(?:(?:\\s*[:,;]\\s*|\\s+|\\.\\s+(?=(?:[PpСS]|pp)\\.))(?:(?:pp?|P|С|S)\\.\\s*|pp\\s+)?(?<first>" PAGE U")"
      U"(?:\\s*" DASHES U"\\s*(?<last>" PAGE U"))?)?"
      U"(?<end>\\.?)(?:[,;]?\\s+\\S.*)?$");
  return r;
}

// A year at the end: «, 1976.», «(1977).», «. 2013.», «(2008),» before a DOI; or after a comma and
// before a closing sentence without digits: «, 1993. Submitted for publication.»
const Regex& year_at_end() {
  static const Regex r(
      U"(?<year>[12]\\d{3}[a-z]?)\\)?(?:\\.{0,2}|[,;])(?"
      U":" NOTE U"|(?<=\\.)(?<tail>\\s+\\p{Lu}[^\\d.()\\[\\]]*\\.?))$");
  return r;
}

// A year right before the pages at the end: «11 (1997) 119.», «, 1994, pp. 1-10.»,
// «20, no. 3 (1948): 305–312.», and the comma that parted them from a DOI
// cut off after them («(2001) 100–105, https://doi.org/…»).
const Regex& year_then_pages() {
  static const Regex r(
      U"(?<year>[12]\\d{3}[a-z]?)\\)?[,.:]?\\s*(?<pages>(?:pp?\\.?\\s*)?(?<"
      U"first>" PAGE U")(?:\\s*" DASHES U"\\s*(?<last>" PAGE U"))?)[.,;]?" NOTE U"$");
  return r;
}

#undef DASHES
#undef NOTE
#undef PAGE

// «12 September 1990», «May 31, 2013»: the longest date before a year.
constexpr std::size_t kLongestDateBeforeYear = 20;

std::size_t group(const Match& m, std::u32string_view name) { return *m.group_number(name); }

// Where the bracket that opens right before the year at `year` stands,
// white space inside it allowed («( 2001)»); `year` without one.
std::size_t own_bracket_start(std::u32string_view text, std::size_t year) {
  std::size_t p = year;
  while (p > 0 && unicode::is_space(text[p - 1])) --p;
  return p > 0 && text[p - 1] == U'(' ? p - 1 : year;
}

// A date that stands before its year: where it begins, and its text up to the
// year's end.
struct DateBeforeYear {
  std::size_t start;
  std::u32string_view text;
};

// «…, Rutgers University, September 1990.», «…, Sept. 2012, pp. 1–8»: the
// month and day after the last comma before the year at `year`, when they
// stand there.
std::optional<DateBeforeYear> month_before_year(std::u32string_view text, std::size_t year,
                                                std::size_t year_end) {
  const std::size_t comma = text.rfind(U',', year);
  if (comma == text.npos || year - comma > kLongestDateBeforeYear) return std::nullopt;
  std::size_t month = comma + 1;
  while (month < year && unicode::is_space(text[month])) ++month;
  const std::u32string_view date = text.substr(month, year_end - month);
  if (month == year || !patterns::month_then_year().fullmatch(date)) return std::nullopt;
  return DateBeforeYear{month, date};
}

// «(autumn 2002)», «(September 1985)»: the date in the brackets of the year
// found by `m`, when a month, a season or a day shares them.
std::optional<Match> date_of_year(std::u32string_view text, const Match& m) {
  auto dated = patterns::date_in_brackets_around(text, m.start());
  if (!dated || dated->named(U"year")->data() != text.data() + m.start()) return std::nullopt;
  return dated;
}

bool is_space_or_punct(char32_t c) { return !unicode::is_word(c); }

// What parts a journal from the year after it: «. », «, », «; ». A bracket or
// the end of a tag written in the text («</italic>») belongs to the journal.
bool is_separator_or_space(char32_t c) {
  return unicode::is_space(c) || c == U'.' || c == U',' || c == U';' || c == U':';
}

// «(Eds.)», «eds.», «editor», «(dir.)», «(Hrsg.)»: the names are editors of a
// book, not authors.
bool names_editors(std::u32string_view after) {
  for (std::u32string_view mark :
       {U"(Ed", U"(ed", U"Ed.", U"ed.", U"eds", U"Eds", U"editor", U"(dir", U"(Hg", U"(Hrsg",
        U"Hrsg.", U"Hg.", U"(éd", U"éd.", U"dir.", U"trans.", U"director", U"(coord"})
    if (after.starts_with(mark)) return true;
  return false;
}

// The places, from the end, where a four-digit year may begin: the six last
// at most. Found once for the readers that each try them.
struct YearPlaces {
  std::array<std::size_t, 6> at{};
  std::size_t count = 0;
  std::size_t passed_over = 0;  // years of four digits that are no year of the work
};

// «J.C.P. A., 2003, n° 2140», «A.J.D.A., 2004, p. 1001»: a number after the
// label of a page, an issue or a volume is no year. After the extent of a
// book («Nedra, 231 p. 1980.») the label closes a number of its own.
bool follows_a_label(std::u32string_view text, std::size_t p) {
  std::size_t end = p;
  while (end > 0 && unicode::is_space(text[end - 1])) --end;
  if (end == p) return false;
  std::size_t start = end;
  while (start > 0 && !unicode::is_space(text[start - 1])) --start;
  std::size_t before = start;
  while (before > 0 && unicode::is_space(text[before - 1])) --before;
  if (before > 0 && unicode::is_digit(text[before - 1])) return false;
  const std::u32string_view word = text.substr(start, end - start);
  for (std::u32string_view label : {U"p.", U"pp.", U"P.", U"S.", U"n°", U"N°", U"no", U"no.", U"No",
                                    U"No.", U"nr", U"Nr.", U"№", U"vol.", U"Vol.", U"t."})
    if (word == label) return true;
  return false;
}

// What announces the day a page was read, in the languages that reference
// lists mostly use (found inside «Accessed», «consulté», «consultado»).
constexpr std::u32string_view kAccessMarks[] = {U"Web.",   U"ccessed", U"cited",    U"etrieved",
                                                U"onsult", U"Zugriff", U"abgerufen"};
// The first letters of the marks, looked up in one step: most characters open
// none.
constexpr auto kOpensAnAccessMark = [] {
  std::array<bool, 128> opens{};
  for (std::u32string_view mark : kAccessMarks) opens[mark.front()] = true;
  return opens;
}();

// «Web. 29 Sept. 2016», «accessed May 31, 2013», «[cited 2014 Nov 30]»,
// «consulté le 3 mars 2015»: the day a page was read, no year of the work.
bool follows_an_access_mark(std::u32string_view text, std::size_t p) {
  constexpr std::size_t kDateLength = 24;
  const std::size_t from = p > kDateLength ? p - kDateLength : 0;
  const std::u32string_view before = text.substr(from, p - from);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const char32_t c = before[i];
    if (c >= kOpensAnAccessMark.size() || !kOpensAnAccessMark[c]) continue;
    for (std::u32string_view mark : kAccessMarks)
      if (mark.front() == c && before.substr(i).starts_with(mark)) return true;
  }
  return false;
}

YearPlaces year_places(std::u32string_view text) {
  YearPlaces places;
  for (std::size_t p = text.size(); places.count < places.at.size();) {
    p = block_scan::rfind_either(text, U'1', U'2', p);
    if (p == std::u32string_view::npos) break;
    if (p + 4 > text.size()) continue;
    // «arXiv:1504.04943», «2042–2044»: a year follows white space, an
    // opening bracket or a comma, not a colon, a point, a dash or a letter.
    if (p > 0 && !unicode::is_space(text[p - 1]) && text[p - 1] != U'(' && text[p - 1] != U'[' &&
        text[p - 1] != U',' && text[p - 1] != U';')
      continue;
    // «7(1031)»: a bracket glued to a number holds an issue.
    if (p > 1 && text[p - 1] == U'(' && unicode::is_alnum(text[p - 2])) continue;
    bool digits = true;
    for (std::size_t k = 1; k < 4; ++k) digits = digits && unicode::is_digit(text[p + k]);
    if (!digits || (p + 4 < text.size() && unicode::is_digit(text[p + 4]))) continue;
    // «Vol. 96, 1227.»: no work cited was printed before 1400; such a number
    // is a page.
    if (text[p] == U'1' && text[p + 1] < U'4') continue;
    if (follows_a_label(text, p)) continue;
    // The day a page was read is the last date of a line.
    if (places.count == 0 && follows_an_access_mark(text, p)) {
      ++places.passed_over;
      continue;
    }
    places.at[places.count++] = p;
  }
  return places;
}

// The first match of `attempt` at a place where a year may begin, from the end.
template <typename Try>
std::optional<Match> try_years_from_end(const YearPlaces& places, Try&& attempt) {
  for (std::size_t i = 0; i < places.count; ++i)
    if (auto m = attempt(places.at[i])) return m;
  return std::nullopt;
}

// The title, and the journal with its volume when the journal list knows it.
// A bare number after the journal name is its volume («Journal Name 11 (1997)»).
// `facts_follow`: the year, the volume and the pages stand after the article.
PositionedString read_title_and_journal(Reference& ref, const PositionedString& article,
                                        const JournalFinder* journals, bool facts_follow = false) {
  if (!journals) return article;
  const bool pages_follow = facts_follow || ref.page_range.has_value();
  if (auto placed = place_journal(article, *journals, pages_follow)) {
    set_journal(ref, *placed);
    return placed->title;
  }
  const std::u32string_view t = article.content();
  std::size_t digits = t.size();
  while (digits > 0 && unicode::is_digit(t[digits - 1])) --digits;
  if (digits == t.size() || digits == 0 || !unicode::is_space(t[digits - 1])) return article;
  auto placed =
      place_journal(article.upto(static_cast<long long>(digits)).strip(), *journals, true);
  if (!placed || placed->volume) return article;
  set_journal(ref, *placed);
  const std::size_t vol = article.start() + digits;
  // The separator takes the punctuation between the name and the volume
  // («Biological Cybernetics, 50»), as it does after any journal.
  ref.volume_separator = Span{ref.journal->span.stop, vol};
  ref.volume =
      VolumeField{std::u32string(t.substr(digits)), std::nullopt, Span{vol, article.end()}};
  return placed->title;
}

// The text up to `stop`, less the punctuation and white space it ends with.
PositionedString without_closing_punctuation(const PositionedString& piece) {
  const std::u32string_view t = piece.content();
  std::size_t end = t.size();
  while (end > 0 && is_space_or_punct(t[end - 1]) && t[end - 1] != U')') --end;
  return piece.upto(static_cast<long long>(end));
}

// «J Zool. 2001;12(3):1-5.»: the year between the journal and the volume.
bool read_year_after_journal(Reference& ref, const PositionedString& rest, const YearPlaces& years,
                             const JournalFinder* journals) {
  const std::u32string_view text = rest.content();
  auto m = try_years_from_end(years, [&](std::size_t p) {
    auto found = year_volume_pages().match(text, p);
    if (!found) return found;
    const std::u32string_view sep = found->str(group(*found, U"sep"));
    const bool semicolon = sep.find(U';') != std::u32string_view::npos;
    // Without pages, only a semicolon or an issue tells the volume from any number.
    if (!found->has(U"first") && !found->has(U"issue") && !semicolon) return std::optional<Match>();
    // «2017.6»: a year and a month; «(1798, 1799, 1805)»: a list of years.
    if (sep == U"." || (!semicolon && is_plausible_year(found->str(group(*found, U"vol")))))
      return std::optional<Match>();
    return found;
  });
  if (!m) return false;
  const std::size_t year_start = m->start(group(*m, U"year"));
  // «Soins, janvier 2011, n°752. p. 59-62»: a month after the comma before the
  // year goes with the year, as its date.
  const auto month = month_before_year(text, year_start, m->end(group(*m, U"year")));
  const std::size_t date_start = month ? month->start : year_start;
  const PositionedString before_year = rest.upto(static_cast<long long>(date_start)).strip();
  PositionedString article = without_closing_punctuation(before_year);
  if (article.length() == 0) return false;
  // «J. Zool. 2019, 308»: the point before the year may end the journal's
  // abbreviation, which the list holds with it.
  PositionedString title = before_year;
  if (before_year.content().ends_with(U'.'))
    title = read_title_and_journal(ref, before_year, journals, true);
  article = ref.journal ? title : read_title_and_journal(ref, article, journals, true);
  if (ref.volume) return false;  // a volume before the year: not this form

  // The year takes the punctuation between the journal and itself, and the
  // separator after it, so that moving it leaves the journal and the volume
  // side by side; a month or day goes with it, as its date («2010 Dec 3»).
  const std::size_t at = rest.start();
  const std::size_t part_end = ref.journal ? ref.journal->span.stop : article.end();
  std::size_t year_from = at + date_start;
  bool only_punct = true;
  for (std::size_t i = part_end; i < year_from; ++i)
    only_punct = only_punct && is_separator_or_space(ref.unparsed[i]);
  if (only_punct) year_from = part_end;
  const std::size_t vol = group(*m, U"vol");
  std::size_t year_to = at + (m->has(U"label") ? m->start(group(*m, U"label")) : m->start(vol));
  while (year_to > year_from && unicode::is_space(ref.unparsed[year_to - 1])) --year_to;
  ref.year = YearField{std::u32string(m->str(group(*m, U"year"))), Span{year_from, year_to},
                       YearPosition::AfterJournal};
  if (month)
    ref.year.date = std::u32string(month->text);
  else if (m->has(U"month"))
    ref.year.date = patterns::year_and_month_date(*m);

  const std::size_t vol_start = at + m->start(vol);
  std::size_t vol_stop = at + m->end(vol);
  std::optional<std::u32string> issue;
  if (m->has(U"issue")) {
    issue = std::u32string(m->str(group(*m, U"issue")));
    vol_stop = ref.unparsed.find(U')', vol_stop) + 1;
  }
  {
    // The volume keeps the colon, semicolon or comma before the pages or
    // whatever follows it («2013;381, Supplement 2»), as other volumes do,
    // and the point that closes it before pages («Vol. 42. P. 279»).
    const std::size_t limit =
        m->has(U"first") ? at + m->start(group(*m, U"first")) : ref.unparsed.size();
    std::size_t p = vol_stop;
    while (p < limit && unicode::is_space(ref.unparsed[p])) ++p;
    const char32_t c = p < limit ? ref.unparsed[p] : U'\0';
    if (c == U':' || c == U',' || c == U';' || (c == U'.' && m->has(U"first"))) vol_stop = p + 1;
  }
  if (m->has(U"first") && m->has(U"last")) {
    // «pp.» belongs to the page range; a label of one letter («p.», «P.»,
    // «С.») or «pp» without its point does not, nor does what stands before
    // it; an issue number written out («, no 2») stays before it.
    const std::size_t after_volume =
        m->has(U"number") ? at + m->end(group(*m, U"number")) : vol_stop;
    std::size_t pages_start = after_volume;
    const std::size_t first = at + m->start(group(*m, U"first"));
    std::size_t label_end = first;
    while (label_end > after_volume && unicode::is_space(ref.unparsed[label_end - 1])) --label_end;
    const std::u32string_view before_first =
        std::u32string_view(ref.unparsed).substr(after_volume, label_end - after_volume);
    if (before_first.ends_with(U"pp."))
      pages_start = label_end - 3;
    else if (before_first.ends_with(U" pp"))
      pages_start = label_end;
    else if (before_first.size() >= 2 && before_first.back() == U'.' &&
             unicode::is_alpha(before_first[before_first.size() - 2]))
      pages_start = label_end;
    ref.page_range = PageRangeField{std::u32string(m->str(group(*m, U"first"))),
                                    std::u32string(m->str(group(*m, U"last"))),
                                    Span{pages_start, at + m->end(group(*m, U"end"))}};
  }
  // The separator the options ask for goes before the volume's label («Cell,
  // Vol. 42»), which stays as written.
  const std::size_t separator_at =
      m->has(U"label") ? at + m->start(group(*m, U"label")) : vol_start;
  ref.volume_separator = Span{separator_at, separator_at};
  ref.volume = VolumeField{std::u32string(m->str(vol)), issue, Span{vol_start, vol_stop}};
  ref.article = article.get_slice();
  return true;
}

// «Letters, 5(1):15–17, 1976.» and «Acc. Chem. Res. 10, 265 (1977).»: the year last.
// «(accessed June 7, 2015)», «Accessed 3 Mar. 2012»: the year of an access
// date, a few words before `p`, is not the year of publication.
bool ends_an_access_date(std::u32string_view text, std::size_t p) {
  const std::u32string_view before = text.substr(p > 24 ? p - 24 : 0, p > 24 ? 24 : p);
  for (std::u32string_view word : {U"ccessed", U"etrieved", U"onsulted", U"onsulté", U"Zugriff"})
    if (before.find(word) != std::u32string_view::npos) return true;
  return false;
}

// «Met. 29 (2009) 1579.»: a number after a year in brackets is a page.
bool follows_a_year_in_brackets(std::u32string_view text, std::size_t p) {
  std::size_t q = p;
  while (q > 0 && unicode::is_space(text[q - 1])) --q;
  if (q == p || q < 6 || text[q - 1] != U')' || text[q - 6] != U'(') return false;
  return is_plausible_year(text.substr(q - 5, 4));
}

bool read_year_at_end(Reference& ref, const PositionedString& rest, const YearPlaces& years,
                      const JournalFinder* journals) {
  const std::u32string_view text = rest.content();
  auto m = try_years_from_end(years, [&](std::size_t p) {
    if (ends_an_access_date(text, p) || follows_a_year_in_brackets(text, p))
      return std::optional<Match>();
    return year_at_end().match(text, p);
  });
  if (!m) return false;
  std::size_t year_from = own_bracket_start(text, m->start());
  const bool in_own_brackets = year_from < m->start();
  // «…, Rutgers University, September 1990.»: the month and day after the
  // last comma go with the year, as its date; so do those in its brackets
  // («pp. 29-40 (September 1985).»).
  std::u32string date;
  std::size_t date_bracket = text.npos;
  if (auto dated = date_of_year(text, *m)) {
    date = std::u32string(*dated->named(U"date"));
    year_from = date_bracket = dated->start();
  } else if (const auto month = month_before_year(text, year_from, m->end(group(*m, U"year")))) {
    date = std::u32string(month->text);
    year_from = month->start;
  }
  // The comma, semicolon or colon that sets the year apart goes with it
  // («Routledge; 1992.»).
  std::size_t before = year_from;
  while (before > 0 && unicode::is_space(text[before - 1])) --before;
  if (before > 0 &&
      (text[before - 1] == U',' || text[before - 1] == U';' || text[before - 1] == U':'))
    year_from = before - 1;
  // Only a year closing a list of facts («Publisher, 1993.») ends the
  // reference before such a sentence; «the crisis of 1929. Economics» is a title.
  if (m->has(U"tail") && (year_from == m->start() || text[year_from] != U',')) return false;
  // A note after the year stays where it is, and so does the bracket that
  // closes a place and publisher before it («(London: SCM, 1990).»).
  const std::size_t year_end = m->end(group(*m, U"year"));
  const bool bracket_opened_before = date_bracket == text.npos && !in_own_brackets &&
                                     year_end < text.size() && text[year_end] == U')';
  // There the year ends a list of facts («(London: SCM, 1990)», «(Prague:
  // 1928)»); «(Original work published from 1772)» is a note.
  if (bracket_opened_before) {
    const std::size_t open = text.rfind(U'(', m->start());
    if (open == text.npos ||
        text.substr(open, m->start() - open).find_first_of(U",:;") == std::u32string_view::npos)
      return false;
  }
  const std::size_t year_to = bracket_opened_before ? year_end
                              : m->has(U"note")     ? m->start(group(*m, U"note"))
                              : m->has(U"tail")     ? m->start(group(*m, U"tail"))
                                                    : text.size();
  ref.year = YearField{std::u32string(m->str(group(*m, U"year"))),
                       Span{rest.start() + year_from, rest.start() + year_to},
                       YearPosition::Terminal, std::move(date)};
  PositionedString article = rest.upto(static_cast<long long>(year_from)).strip();
  auto [title_part, pages] = cut_page_range(article);
  if (pages) {
    ref.page_range = pages;
    article = title_part;
  }
  if (!has_word_char(article.content())) return false;
  ref.article = read_title_and_journal(ref, article, journals).get_slice();
  return true;
}

// A number and white space before `p`: «… 11 (1997)», «… 40.1 (2004)».
bool follows_a_volume(std::u32string_view text, std::size_t p) {
  std::size_t q = p;
  while (q > 0 && unicode::is_space(text[q - 1])) --q;
  if (q == p || q == 0 || !unicode::is_digit(text[q - 1])) return false;
  while (q > 0 && unicode::is_digit(text[q - 1])) --q;
  // «40.1»: the volume and its issue.
  if (q > 1 && text[q - 1] == U'.' && unicode::is_digit(text[q - 2]))
    for (--q; q > 0 && unicode::is_digit(text[q - 1]);) --q;
  return q > 0 && unicode::is_space(text[q - 1]);
}

// « Web.», « http://…», « <http://…>»: a note that opens with a word or an
// address, not with a bracket or a number.
bool opens_with_a_word(std::u32string_view note) {
  while (!note.empty() && unicode::is_space(note.front())) note.remove_prefix(1);
  return !note.empty() && (unicode::is_alpha(note.front()) || note.front() == U'<');
}

// «p. 107»: the label of one page.
bool is_page_label(std::u32string_view text, std::size_t p) { return text.substr(p, 2) == U"p."; }

// «Journal Name 11 (1997) 119-125.»: the year between the volume and the pages.
bool read_year_before_pages(Reference& ref, const PositionedString& rest, const YearPlaces& years,
                            const JournalFinder* journals) {
  const std::u32string_view text = rest.content();
  auto m =
      try_years_from_end(years, [&](std::size_t p) { return year_then_pages().match(text, p); });
  if (!m) return false;
  std::size_t year_from = own_bracket_start(text, m->start());
  // «22, no. 2 (autumn 2002), pp. 165»: a season or month shares the year's
  // brackets and goes with it, as its date.
  std::u32string date;
  if (auto dated = date_of_year(text, *m)) {
    date = std::u32string(*dated->named(U"date"));
    year_from = dated->start();
  } else if (const auto month = month_before_year(text, year_from, m->end(group(*m, U"year")))) {
    // «Baiona, Spain, Sept. 2012, pp. 1–8»: the month goes with the year, as
    // its date; left behind, it would read as the date of the pages («Sept.
    // 1-8»).
    date = std::u32string(month->text);
    year_from = month->start;
  }
  // One page, or an article number, in «Journal 11 (1997) 119.»: after a
  // volume, with the year in brackets; or with its label, which no other
  // number wears: «Formes, n°20, décembre 1931, p. 107.». The page stays
  // where it stands.
  const bool one_page = !m->has(U"last");
  const bool labelled_page = one_page && is_page_label(text, m->start(group(*m, U"pages")));
  const bool after_volume = text[year_from] == U'(' && follows_a_volume(text, year_from);
  if (one_page && !labelled_page && !after_volume) return false;
  // «Film Comment 40.1 (2004): 17.»: a colon after the year's bracket sets
  // the page apart as a label would.
  const std::size_t bracket_end = text.find(U')', year_from);
  const bool page_after_colon = one_page && after_volume && bracket_end != text.npos &&
                                bracket_end + 1 < text.size() && text[bracket_end + 1] == U':';
  const std::size_t pages_from = m->start(group(*m, U"pages"));
  std::size_t facts_end = pages_from;
  while (facts_end > year_from && unicode::is_space(text[facts_end - 1])) --facts_end;
  std::size_t year_to = facts_end;
  // «no. 2 (spring 1972), p. 176»: the comma before a page left where it
  // stands stays with it.
  if (labelled_page && text[year_from] == U'(' && bracket_end < year_to) year_to = bracket_end + 1;
  // «(Vancouver: UBC Press, 2005), 235-288»: a bracket opened before the
  // year is closed where it was; the year takes the comma before it along.
  const std::size_t year_end = m->end(group(*m, U"year"));
  if (text[year_from] != U'(' && year_end < text.size() && text[year_end] == U')') {
    year_to = year_end;
    while (year_from > 0 && unicode::is_space(text[year_from - 1])) --year_from;
    if (year_from > 0 && text[year_from - 1] == U',') --year_from;
  }
  ref.year = YearField{std::u32string(m->str(group(*m, U"year"))),
                       Span{rest.start() + year_from, rest.start() + year_to},
                       YearPosition::AfterVolume, std::move(date)};
  PositionedString article = rest.upto(static_cast<long long>(year_from)).strip();
  if (!has_word_char(article.content())) return false;
  if (one_page) {
    ref.article = read_title_and_journal(ref, article, journals).get_slice();
    // «40.1 (2004): 17»: so does the colon, unless it would stand after the
    // volume read, whose separator is written («Journal 588 (2003): 47»).
    if (page_after_colon && !(ref.volume && ref.volume->span.stop + 1 >= rest.start() + year_from))
      ref.year.span.stop = rest.start() + bracket_end + 1;
    return labelled_page || page_after_colon || ref.volume.has_value();
  }
  // «pp.» belongs to the page range; «p.», and either without its point,
  // stay as written; a note after the pages stays.
  std::size_t pages_to = m->has(U"note") ? m->start(group(*m, U"note")) : text.size();
  // «pp. 1911–15. www.cell.com», «53-88. Web.»: the point before an address
  // or a medium stays before it (a bracketed note follows the pages as it
  // always has).
  if (m->has(U"note") && opens_with_a_word(m->str(group(*m, U"note"))) &&
      (text[pages_to - 1] == U'.' || text[pages_to - 1] == U','))
    --pages_to;
  std::size_t pages_start = facts_end;
  if (text.substr(pages_from, 3) == U"pp.")
    pages_start = pages_from;
  else if (text.substr(pages_from, 2) == U"p.")
    pages_start = pages_from + 2;
  else if (text.substr(pages_from, 3) == U"pp ")
    pages_start = pages_from + 2;
  else if (text.substr(pages_from, 2) == U"p ")
    pages_start = pages_from + 1;
  ref.page_range = PageRangeField{std::u32string(m->str(group(*m, U"first"))),
                                  std::u32string(m->str(group(*m, U"last"))),
                                  Span{rest.start() + pages_start, rest.start() + pages_to}};
  ref.article = read_title_and_journal(ref, article, journals).get_slice();
  // «Symbol 26.3 (2011): 186–205», «Diabetes Care, 29 (2006), pp. 1675-1688»:
  // without a volume read, whose separator would stand before the pages, the
  // colon or comma after the year's bracket stays, unless a separator stands
  // before the bracket; so it does after a number that the volume read left
  // before the year («Cell, 18, 2 (Spring 1989), 73-93»).
  std::size_t before_year = year_from;
  while (before_year > 0 && unicode::is_space(text[before_year - 1])) --before_year;
  const bool volume_before_year = ref.volume && ref.volume->span.stop >= rest.start() + before_year;
  if (!volume_before_year && text[year_from] == U'(' && before_year > 0 &&
      unicode::is_alnum(text[before_year - 1])) {
    const std::size_t close = text.find(U')', year_from);
    if (close != text.npos && close + 1 < year_to &&
        (text[close + 1] == U':' || text[close + 1] == U','))
      ref.year.span.stop = rest.start() + close + 1;
  }
  return true;
}

// Where a note on another edition of the work begins: «. Reprint, …», «,
// reprinted in …», «(first published 1978)», «(édition originale : …)», or
// the medium and the day an online copy was read, perhaps after the database
// that holds it («271-76. JSTOR. Web. 10 Apr. 2017.»); npos without one.
std::size_t note_after_the_facts(std::u32string_view text) {
  static const Regex note(
      U"(?:[.,;]\\s+|\\s*\\()(?i:(?:as\\s+)?reprint(?:ed)?\\b|repr\\.|also\\s+published|"
      U"also\\s+as\\b|originally\\s+published|first\\s+published|[ée]dition\\s+originale|"
      U"r[ée][ée]dition|r[ée][ée]d\\.|nachdruck|ed\\.\\s+originale|prima\\s+edizione)"
      U"|(?<=\\.)\\s+(?=(?:\\p{Lu}\\S{0,20}\\.\\s+)?Web\\.(?:\\s|$))");
  const auto m = note.search(text);
  return m ? m->start() : std::u32string_view::npos;
}

// «Meisch, Lynn. Otavalo»: the point after a full given name closes the list
// of names and is no part of the name; after an initial («Arthur S.», «Th.»)
// it is the initial's own.
std::size_t without_closing_point(const PositionedString& body, std::size_t end) {
  const std::u32string_view text = body.content().substr(0, end);
  if (text.size() < 3 || text.back() != U'.') return end;
  std::size_t word = text.size() - 1;
  while (word > 0 && unicode::is_alpha(text[word - 1])) --word;
  const std::u32string_view last_word = text.substr(word, text.size() - 1 - word);
  constexpr std::size_t kShortestGivenName = 4;
  const bool given_name = last_word.size() >= kShortestGivenName &&
                          std::any_of(last_word.begin(), last_word.end(), unicode::is_lower);
  // «Andrade, Mário de.»: nor is it a particle's; «et al.» keeps its point.
  const bool particle = is_name_particle(last_word) && !text.ends_with(U"et al.");
  return given_name || particle ? end - 1 : end;
}

}  // namespace

std::optional<Reading> read_late_year(LineContext& c) {
  const auto& [rest, doi] = c.without_doi;
  auto numbered = cut_list_number(rest);
  const PositionedString body = numbered.rest;
  const auto list = find_name_list(body.content(), numbered.numbering.has_value(), c.journals);
  if (!list) return std::nullopt;
  const PositionedString authors = body.upto(static_cast<long long>(
      list->form == NameListForm::FullNamesSurnameFirst ? without_closing_point(body, list->end)
                                                        : list->end));
  const PositionedString after = body.from(static_cast<long long>(list->end)).strip();
  auto names =
      read_name_list(authors, after.content(), nullptr, body.content()[list->end - 1] == U'.');
  if (!names) return std::nullopt;
  if (after.length() == 0 || names_editors(after.content()) ||
      continues_name_list(after.content()) ||
      surname_follows_initials(authors.content(), after.content()))
    return std::nullopt;

  Reference read;
  read.unparsed = std::u32string(c.line);
  const auto& line_doi = doi;  // a structured binding no lambda may capture
  auto read_facts = [&](const PositionedString& facts, const YearPlaces& years) {
    for (auto reader : {read_year_after_journal, read_year_at_end, read_year_before_pages}) {
      // Each reader starts afresh; the line is kept, not copied again.
      Reference fresh;
      fresh.unparsed = std::move(read.unparsed);
      fresh.doi = line_doi;
      fresh.numbering = numbered.numbering;
      read = std::move(fresh);
      if (reader(read, facts, years, c.journals)) return true;
    }
    return false;
  };
  const YearPlaces years = year_places(after.content());
  bool found = read_facts(after, years);
  // «Cambridge: CUP, 2004. Reprint, Cambridge: CUP, 2008.», «Paris, 1976
  // (édition originale : …, 1972).», «(1960): 271-76. JSTOR. Web. 10 Apr.
  // 2017.»: a year in a note on another edition, or on the day a copy was
  // read, is not the year of the work; the facts end before the note, which
  // stays. Such a note holds a year of its own, so only lines with two are
  // looked at.
  if (years.count >= 1 && years.count + years.passed_over >= 2) {
    const std::size_t note = note_after_the_facts(after.content());
    if (note != std::u32string_view::npos && years.at[years.count - 1] < note &&
        (!found || note < read.year.span.start - after.start())) {
      const PositionedString head = after.upto(static_cast<long long>(note)).strip();
      found = read_facts(head, year_places(head.content()));
      // «Press, 2004. Reprint, …»: a year that closes the facts takes the
      // point or the comma before the note along, as it does at the end of a
      // line; after the pages the point stays with the note.
      const char32_t closing = after.content()[note];
      if (found && read.year.span.stop == head.end() &&
          (closing == U'.' || closing == U',' || closing == U';'))
        read.year.span.stop = after.start() + note + 1;
      // «271-76. JSTOR. Web. …»: the point that closes the pages stays too.
      if (found && read.page_range && read.page_range->span.stop == head.end() &&
          read.unparsed[head.end() - 1] == U'.')
        --read.page_range->span.stop;
    }
  }
  if (!found || !is_plausible_year(read.year.text) ||
      (list->needs_journal && !(read.journal && read.volume)))
    return std::nullopt;
  read.authors =
      AuthorsField{std::move(*names), authors.get_slice(), written_conjunction(authors.content())};
  return Reading{std::move(read), style_name(list->form)};
}

}  // namespace bramblet
