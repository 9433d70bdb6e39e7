#include "references/reading_steps.hpp"

#include "references/parser.hpp"
#include "references/patterns.hpp"
#include "references/plausibility.hpp"
#include "text/block_scan.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool is_dash(char32_t c) { return c == U'-' || (c >= 0x2010 && c <= 0x2015); }

// The last token of the text: from after its last white space to the end.
std::size_t last_token_start(std::u32string_view text) {
  std::size_t p = text.size();
  while (p > 0 && !unicode::is_space(text[p - 1])) --p;
  return p;
}

// "doi:" at the start of a word.
bool is_doi_label_at(std::u32string_view text, std::size_t p) {
  return text.substr(p, 4) == U"doi:" && (p == 0 || !unicode::is_word(text[p - 1]));
}

}  // namespace

std::pair<PositionedString, std::optional<Span>> cut_doi(const PositionedString& line) {
  const std::u32string_view text = line.content();
  if (block_scan::find(text, U"doi") == text.npos) return {line, std::nullopt};
  std::size_t start = last_token_start(text);
  const std::u32string_view token = text.substr(start);
  std::optional<std::size_t> found;
  // A link that mentions "doi" anywhere after its scheme.
  for (std::u32string_view scheme : {U"https:", U"http:"}) {
    const auto at = token.find(scheme);
    if (at != token.npos && token.find(U"doi", at + scheme.size()) != token.npos) {
      found = start + at;
      break;
    }
  }
  if (!found) {
    // «doi:10.1/x» as the last token, or «doi: 10.1/x» split by one space.
    for (std::size_t p = start; p < text.size() && !found; ++p)
      if (is_doi_label_at(text, p)) found = p;
    if (!found && start >= 6 && text[start - 1] == U' ' && is_doi_label_at(text, start - 5) &&
        start - 5 + 4 == start - 1)
      found = start - 5;
  }
  if (!found) return {line, std::nullopt};
  // «(doi:10.1017/x)»: the brackets around the DOI go with it.
  if (*found > 0 && text[*found - 1] == U'(' && trim_end(text).ends_with(U')')) --*found;
  const auto at = static_cast<long long>(*found);
  return {line.upto(at), line.from(at).get_slice()};
}

namespace {

// «2013. Title», «[1996] …»: the digits that open `text` are a plausible year.
bool opens_with_a_year(std::u32string_view text) {
  std::size_t n = 0;
  while (n < text.size() && is_ascii_digit(text[n])) ++n;
  return is_plausible_year(text.substr(0, n));
}

// «• Cornwall, Mark.», «- J. Chevallier,»: the mark of an item in a list
// copied from a word processor, with the white space after it: a bullet, a
// hyphen or en dash, or a bullet of a symbol font (private-use characters
// U+F020 to U+F0FF). The length of the mark and its white space; 0 for none.
std::size_t list_mark_length(std::u32string_view text) {
  if (text.size() < 3 || !unicode::is_space(text[1])) return 0;
  const char32_t c = text[0];
  const bool mark = c == U'-' || c == U'\u2013' || c == U'\u2022' || c == U'\u00B7' ||
                    c == U'\u25AA' || c == U'\u25E6' || (c >= U'\uF020' && c <= U'\uF0FF');
  if (!mark) return 0;
  std::size_t p = 1;
  while (p < text.size() && unicode::is_space(text[p])) ++p;
  return p;
}

// The mark of a list item cut off as the line's numbering, when one opens it.
std::optional<NumberingCut> cut_list_mark(const PositionedString& rest) {
  const std::size_t mark = list_mark_length(rest.content());
  if (mark == 0) return std::nullopt;
  return NumberingCut{rest.upto(static_cast<long long>(mark)).get_slice(),
                      rest.from(static_cast<long long>(mark)).strip()};
}

}  // namespace

NumberingCut cut_numbering(const PositionedString& rest) {
  if (auto mark = cut_list_mark(rest)) return std::move(*mark);
  // «[18] Park, Y. L. (2010).»: a number in square brackets, as numbered
  // lists write it, not a year.
  if (rest.content().starts_with(U"[")) {
    const NumberingCut listed = cut_list_number(rest);
    if (listed.numbering && !opens_with_a_year(rest.content().substr(1))) return listed;
  }
  // A list number opens with a digit: most lines need no pattern here.
  const bool opens_with_digit = rest.is_nonempty() && unicode::is_digit(rest.content()[0]);
  auto m = opens_with_digit ? rest.match(patterns::numbering()) : std::nullopt;
  if (!m)
    return {std::nullopt,
            PositionedString(rest.upto(static_cast<long long>(trim_end(rest.content()).size())))};
  // «2013. Title», «1996 Preliminary report»: a year that stands first is the
  // year, not a list number.
  if (opens_with_a_year(rest.content()))
    return {std::nullopt,
            PositionedString(rest.upto(static_cast<long long>(trim_end(rest.content()).size())))};
  return {rest.match_position(*m), rest.from(static_cast<long long>(m->end())).strip()};
}

NumberingCut cut_list_number(const PositionedString& rest) {
  if (auto mark = cut_list_mark(rest)) return std::move(*mark);
  const std::u32string_view text = rest.content();
  const NumberingCut none{std::nullopt, rest.strip()};
  std::size_t p = 0;
  const char32_t open = text.empty() ? 0 : text[0];
  const bool bracketed = open == U'[' || open == U'(';
  if (bracketed) ++p;
  const std::size_t digits = p;
  while (p < text.size() && unicode::is_digit(text[p])) ++p;
  if (p == digits || p - digits > 4) return none;
  bool marked = bracketed;
  if (bracketed) {
    if (p == text.size() || text[p] != (open == U'[' ? U']' : U')')) return none;
    ++p;
  } else if (p < text.size() && (text[p] == U'.' || text[p] == U')')) {
    ++p;
    marked = true;
  } else if (p + 1 < text.size() && text[p] == U'-' &&
             (unicode::is_space(text[p + 1]) ||
              (p + 2 < text.size() && unicode::is_alpha(text[p + 1]) &&
               !unicode::is_lower(text[p + 1]) && unicode::is_lower(text[p + 2])))) {
    ++p;  // «10- Gore PA», «26-Vellin J-F»
    marked = true;
  }
  const std::size_t mark_end = p;
  while (p < text.size() && unicode::is_space(text[p])) ++p;
  // «12 Smith»: a bare number needs white space after it.
  if (!marked && p == mark_end) return none;
  const auto at = static_cast<long long>(p);
  return {rest.upto(at).get_slice(), rest.from(at).strip()};
}

namespace {

// «1885-1914», «1998 – 1999»: a year that opens a range is no publication year
// of its own; read as one, the second year would be left behind in the title.
bool opens_a_year_range(std::u32string_view after_year) {
  std::size_t i = 0;
  while (i < after_year.size() && unicode::is_space(after_year[i])) ++i;
  if (i == after_year.size() || !is_dash(after_year[i])) return false;
  ++i;
  while (i < after_year.size() && unicode::is_space(after_year[i])) ++i;
  std::size_t digits = 0;
  while (i + digits < after_year.size() && unicode::is_digit(after_year[i + digits])) ++digits;
  return digits == 4 || digits == 2;
}

// «van der Straten, O.»: particles and a capitalised word open a name.
bool opens_with_particle_name(std::u32string_view text) {
  std::size_t p = 0, particles = 0;
  while (true) {
    std::size_t end = p;
    while (end < text.size() && !unicode::is_space(text[end])) ++end;
    const std::u32string_view word = text.substr(p, end - p);
    if (word.empty()) return false;
    if (!is_name_particle(word))
      return particles > 0 && unicode::is_alpha(word.front()) && !unicode::is_lower(word.front());
    ++particles;
    p = end;
    while (p < text.size() && unicode::is_space(text[p])) ++p;
  }
}

// The authors and the title before a year at the end: the title opens with
// the first run of three words that each hold a lower-case letter, unless
// the run opens a name of the list.
std::optional<std::pair<PositionedString, PositionedString>> split_before_title(
    const PositionedString& piece) {
  const std::u32string_view text = piece.content();
  std::size_t from = 0;
  while (true) {
    auto start = patterns::three_word_run_start(text.substr(from));
    if (!start) return std::nullopt;
    const std::size_t at = from + *start;
    if (!opens_with_particle_name(text.substr(at)))
      return std::make_pair(piece.upto(at), piece.from(at));
    from = at;
    while (from < text.size() && !unicode::is_space(text[from])) ++from;
  }
}

// «Smith, J. (n.d.). Title», «Furhmann, T. (in preparation). Title»: a work
// without a date or not yet published, marked where the year would stand,
// before any number of the line.
std::optional<YearCut> cut_undated(const PositionedString& rest) {
  const std::u32string_view text = rest.content();
  std::size_t open = 0;
  while (open < text.size() && text[open] != U'(' && !unicode::is_digit(text[open])) ++open;
  if (open == 0 || open == text.size() || text[open] != U'(') return std::nullopt;
  auto m = patterns::undated_year().match(text, open);
  if (!m || !has_letter(text.substr(m->end()))) return std::nullopt;
  YearField year{U"", rest.match_position(*m), YearPosition::Medial,
                 std::u32string(*m->named(U"date"))};
  return YearCut{rest.upto(open).strip(), rest.from(m->end()).strip(), std::move(year)};
}

}  // namespace

std::optional<YearCut> cut_author_year(const PositionedString& rest) {
  const std::u32string_view text = rest.content();
  // «8(3),» at the end is an issue, not a year: then the year is medial. A
  // terminal year's bracket closes among the last characters.
  const bool closes_near_end =
      text.find(U')', text.size() < 3 ? 0 : text.size() - 3) != std::u32string_view::npos;
  auto m = closes_near_end ? rest.search(patterns::terminal_year()) : std::nullopt;
  // «118: 7(1031).»: a bracket glued to a number holds an issue.
  const bool glued = m && m->start() > 0 && unicode::is_alnum(text[m->start() - 1]);
  if (m && !glued && is_plausible_year(m->str(1))) {
    auto split = split_before_title(rest.upto(static_cast<long long>(m->start())));
    if (!split) return std::nullopt;
    YearField year{std::u32string(m->str(1)), rest.match_position(*m), YearPosition::Terminal};
    PositionedString authors = split->first.strip();
    PositionedString article = split->second.strip();
    // «Bresnahan, J. C. A sensitive scale»: a lone capital after the last
    // initial's period is the title's first word, not one more initial.
    const std::u32string_view a = authors.content();
    if (a.size() >= 4 && unicode::is_alpha(a.back()) && !unicode::is_lower(a.back()) &&
        unicode::is_space(a[a.size() - 2]) && a[a.size() - 3] == U'.') {
      const auto cut = static_cast<long long>(a.size() - 1);
      article = rest.slice(static_cast<long long>(authors.start() - rest.start()) + cut,
                           static_cast<long long>(article.end() - rest.start()));
      authors = authors.upto(cut).strip();
    }
    return YearCut{authors, article, std::move(year)};
  }
  if (auto undated = cut_undated(rest)) return undated;
  auto y = patterns::search_medial_year(text);
  if (!y) return std::nullopt;
  // The number must stand alone: «E1A» or «12th» hold no year.
  const std::size_t digits = y->start(1);
  if (digits > 0 && unicode::is_alnum(text[digits - 1])) return std::nullopt;
  const std::size_t after = y->end(1);
  if (after < text.size() && unicode::is_alnum(text[after])) return std::nullopt;
  if (opens_a_year_range(text.substr(after))) return std::nullopt;
  // «McLanahan ( 2011):»: a space may stand inside the bracket.
  std::size_t year_start = y->start(), year_end = y->end();
  if (year_start == digits && digits >= 2 && text[digits - 1] == U' ' && text[digits - 2] == U'(')
    year_start = digits - 2;
  YearField year{std::u32string(y->str(1)), Span{}, YearPosition::Medial};
  // «2001 [1953]»: a square bracket a few characters after the year's digits;
  // «[1752] 1955»: the year of first publication in square brackets first.
  const bool bracket_follows = text.find(U'[', digits) < digits + 7;
  const bool bracket_before = digits > 0 && text[digits - 1] == U'[';
  if (auto first_published =
          bracket_follows || bracket_before
              ? patterns::year_then_first_published().match(text, digits - bracket_before)
              : std::nullopt;
      first_published && year_start == digits) {
    year.text = std::u32string(*first_published->named(U"year"));
    year.date = std::u32string(*first_published->named(U"date"));
    year_start = first_published->start();
    year_end = first_published->end();
  } else if (auto dated = patterns::date_in_brackets_around(text, digits)) {
    year.text = std::u32string(*dated->named(U"year"));
    year.date = std::u32string(*dated->named(U"date"));
    year_start = dated->start();
    year_end = dated->end();
  } else if (text[year_start] == U'(' && (after == text.size() || text[after] != U')')) {
    // A bracket that the year opens and does not close, holding no date
    // («(1994 Season)», «(1993, 1995)»).
    return std::nullopt;
  }
  if (!is_plausible_year(year.text)) return std::nullopt;
  year.span = Span{rest.start() + year_start, rest.start() + year_end};
  // A year between the authors and the title has a title after it.
  if (!has_letter(text.substr(year_end))) return std::nullopt;
  return YearCut{rest.upto(static_cast<long long>(year_start)).strip(),
                 rest.from(static_cast<long long>(year_end)).strip(), std::move(year)};
}

bool holds_link(std::u32string_view text) {
  // One pass that looks for any of the marks.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U'h' && c != U'w' && c != U'd' && c != U'D') continue;
    const std::u32string_view rest = text.substr(i);
    if (rest.starts_with(U"http") || rest.starts_with(U"www.") || rest.starts_with(U"doi") ||
        rest.starts_with(U"DOI"))
      return true;
  }
  return false;
}

namespace {

// «ISSN:», «ISBN», «e-ISSN» right before: the label of a standard number.
bool follows_a_standard_number_label(std::u32string_view before) {
  while (!before.empty() && (unicode::is_space(before.back()) || before.back() == U':'))
    before.remove_suffix(1);
  return before.ends_with(U"ISSN") || before.ends_with(U"ISBN");
}

}  // namespace

std::pair<PositionedString, std::optional<PageRangeField>> cut_page_range(
    const PositionedString& article) {
  auto m = patterns::search_page_range(article.content());
  if (!m || holds_link(article.content().substr(0, m->start()))) return {article, std::nullopt};
  // «ISBN 0-486-67260-3», «CMU-CS-94-123»: a number glued to a dash before it
  // ends a code, not a page range.
  const std::size_t first = m->start(1);
  if (first > 0 && first == m->start()) {
    const char32_t before = article.content()[first - 1];
    if (is_dash(before) || unicode::is_alnum(before)) return {article, std::nullopt};
  }
  // «ISSN: 1410-6094», «ISBN 0-486»: the number of a serial or a book.
  if (follows_a_standard_number_label(article.content().substr(0, first)))
    return {article, std::nullopt};
  // «(pp. 63–104)»: the bracket that closes after the pages is no part of them.
  Span span = article.match_position(*m);
  const char32_t last = article.content()[m->end() - 1];
  if (last == U')' || last == U']') --span.stop;
  return {article.upto(static_cast<long long>(m->start())).strip(),
          PageRangeField{std::u32string(m->str(1)), std::u32string(m->str(2)), span}};
}

std::optional<std::vector<Author>> read_name_list(const PositionedString& authors,
                                                  std::u32string_view rest, bool* ran_out,
                                                  bool closed_by_full_stop) {
  if ((!has_lower(authors.content()) && !has_lower(rest)) || !reads_as_name_list(authors.content()))
    return std::nullopt;
  auto list = try_parse_authors(authors);
  if (!list && ran_out) *ran_out = true;
  if (!list || !is_plausible_author_list(*list, authors, closed_by_full_stop)) return std::nullopt;
  return list;
}

}  // namespace bramblet
