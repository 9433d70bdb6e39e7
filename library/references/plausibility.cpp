#include "references/plausibility.hpp"

#include <algorithm>
#include <array>

#include "references/parser.hpp"
#include "references/patterns.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Lower-case words that belong to names: particles of surnames in the
// languages that reference lists mostly use.
constexpr std::array<std::u32string_view, 39> kParticles = {
    U"v.",  // «von», abbreviated
    U"van",   U"von", U"de",  U"der", U"den", U"des", U"del",    U"della", U"delle", U"dei",
    U"degli", U"di",  U"da",  U"das", U"dos", U"do",  U"du",     U"la",    U"le",    U"les",
    U"lo",    U"ten", U"ter", U"te",  U"zu",  U"zum", U"zur",    U"af",    U"av",    U"y",
    U"e",     U"bin", U"ibn", U"el",  U"al",  U"st",  U"vander", U"vanden"};

// Words that join names: the last-author separators and «et al.».
constexpr std::array<std::u32string_view, 15> kConnectives = {
    U"and", U"&", U"et", U"al", U"al.", U"und", U"og", U"och", U"a", U"others",
    // «u. a.», «u.a.», «и др.»: «and others» in German and Russian.
    U"u.", U"a.", U"u.a.", U"и", U"др."};

bool is_apostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

bool in(std::u32string_view word, auto const& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// A capital letter: alphabetic and not lower case (title-case letters count).
bool is_capital(char32_t c) { return unicode::is_alpha(c) && !unicode::is_lower(c); }

// What stands in brackets after an editor's name.
constexpr std::array<std::u32string_view, 5> kEditorMarks = {U"Ed.", U"Eds.", U"Hg.", U"Hrsg.",
                                                             U"Coord."};

// A word of a name: letters (with their combining marks), periods, hyphens
// and apostrophes, starting with a capital, or a lower-case particle glued
// to a capitalised name by an apostrophe («d'Arcy», «l'Hôpital»), or initials
// in brackets after the surname.
bool is_name_word(std::u32string_view word) {
  // The list may close with a colon: «Li, H.: Title».
  if (word.size() > 1 && word.back() == U':') word.remove_suffix(1);
  // «Zhou H*», «Blikstein, P.**»: marks of co-first or corresponding authors.
  while (!word.empty() && word.back() == U'*') word.remove_suffix(1);
  if (word.empty()) return true;
  // «Bugnon (A.-L.),»: initials in brackets after the surname; «(Ed.)» marks
  // an editor.
  if (word.front() == U'(') {
    const std::size_t close = word.find(U')');
    if (close == std::u32string_view::npos || close + 2 < word.size()) return false;
    const std::u32string_view inside = word.substr(1, close - 1);
    return inside.size() > 1 && is_capital(inside.front()) && inside.back() == U'.' &&
           !in(inside, kEditorMarks) && std::all_of(inside.begin(), inside.end(), [](char32_t c) {
             return unicode::is_alpha(c) || c == U'.' || c == U'-';
           });
  }
  // Most words of a list open with a capital, which none of the words looked
  // up here does: they skip the look-ups.
  const bool opens_with_ascii_capital = word.front() >= U'A' && word.front() <= U'Z';
  if (!opens_with_ascii_capital) {
    if (in(word, kConnectives) || in(word, kParticles) || is_author_rule(word)) return true;
    // «Staveren, Irene van.», «Santos Otero, A. de.»: a particle written after
    // the given names closes the name.
    if (word.size() > 2 && word.back() == U'.' && in(word.substr(0, word.size() - 1), kParticles))
      return true;
    // «&Walters»: an ampersand that lost the space after it.
    if (word.front() == U'&' && word.size() > 1 && is_capital(word[1]))
      return is_name_word(word.substr(1));
    // «...», «…Elgin»: names left out of a long list.
    if (const std::size_t dots = ellipsis_length(word); dots > 0)
      return dots == word.size() || is_name_word(word.substr(dots));
  }
  // «Pryor JP. The 2001 World Trade Center»: an article opens a title.
  if (word == U"The") return false;
  std::size_t first_letter = word.size();
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char32_t c = word[i];
    if (!unicode::is_letter_or_mark(c) && c != U'.' && c != U'-' && !is_apostrophe(c) &&
        !(unicode::is_spacing_accent(c) && first_letter < i))
      return false;
    if (first_letter == word.size() && unicode::is_alpha(c)) first_letter = i;
  }
  if (first_letter == word.size()) return word == U"-";
  if (is_capital(word[first_letter])) return true;
  // «d'Arcy»: lower-case letters, an apostrophe, then a capital.
  const auto apostrophe = std::find_if(word.begin(), word.end(), is_apostrophe);
  return apostrophe != word.end() && apostrophe + 1 != word.end() &&
         apostrophe - word.begin() <= 3 && is_capital(*(apostrophe + 1));
}

template <typename OnWord>
void for_each_word(std::u32string_view text, OnWord&& on_word) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (unicode::is_space(text[i]) || text[i] == U',' || text[i] == U';'))
      ++i;
    std::size_t j = i;
    while (j < text.size() && !unicode::is_space(text[j]) && text[j] != U',' && text[j] != U';')
      ++j;
    if (j > i && !on_word(text.substr(i, j - i))) return;
    i = j;
  }
}

// Whether every word of `text` passes `test`.
template <typename Test>
bool every_word(std::u32string_view text, Test&& test) {
  bool all = true;
  for_each_word(text, [&](std::u32string_view w) { return all = test(w); });
  return all;
}

std::size_t word_count(std::u32string_view text) {
  std::size_t n = 0;
  for_each_word(text, [&](std::u32string_view) { return ++n, true; });
  return n;
}

// Whether `text` has more than `limit` words; counts no further.
bool more_words_than(std::u32string_view text, std::size_t limit) {
  std::size_t n = 0;
  for_each_word(text, [&](std::u32string_view) { return ++n <= limit; });
  return n > limit;
}

// «J.», «A.W.»: capitals, each with its period.
bool is_dotted_initials(std::u32string_view word) {
  bool letter = false;
  for (char32_t c : word) {
    if (unicode::is_alpha(c) && !unicode::is_lower(c))
      letter = true;
    else if (c != U'.' && c != U'-')
      return false;
  }
  return letter && word.back() == U'.';
}

bool only_dotted_initials(std::u32string_view words) {
  return every_word(words, is_dotted_initials);
}

// The words between the separator before a surname and the surname.
std::u32string_view words_before(std::u32string_view line, std::size_t from, std::size_t surname) {
  std::size_t p = surname;
  while (p > from && line[p - 1] != U',' && line[p - 1] != U';' && line[p - 1] != U'&') --p;
  std::u32string_view before = line.substr(p, surname - p);
  for (std::u32string_view joiner : {U" and ", U"and "}) {
    const auto at = before.rfind(joiner);
    if (at != before.npos) before.remove_prefix(at + joiner.size());
  }
  return before;
}

}  // namespace

bool is_name_particle(std::u32string_view word) { return in(word, kParticles); }

bool mixes_name_orders(const std::vector<Author>& authors, std::u32string_view line,
                       Span authors_span) {
  if (authors.empty() || authors[0].is_et_al()) return false;
  auto leading = words_before(line, authors_span.start, authors[0].span().start);
  if (word_count(leading) != 0) return false;  // the first name is not surname first
  for (std::size_t i = 1; i < authors.size(); ++i) {
    if (authors[i].is_et_al()) continue;
    const auto before = words_before(line, authors_span.start, authors[i].span().start);
    if (word_count(before) == 0) continue;
    if (only_dotted_initials(before)) return true;
  }
  return false;
}

bool continues_name_list(std::u32string_view after) {
  if (after.size() > 1 && after[0] == U'*' && is_capital(after[1])) return true;
  // The patterns below run only where their names can begin: a capital with
  // a point after one or two capitals, or a word closed by a comma or
  // followed by a lone capital.
  const bool opens_with_capital = !after.empty() && is_capital(after[0]);
  const bool initial_first =
      opens_with_capital && ((after.size() > 1 && after[1] == U'.') ||
                             (after.size() > 2 && is_capital(after[1]) && after[2] == U'.'));
  std::size_t word_end = 1;
  while (word_end < after.size() &&
         ((unicode::is_word(after[word_end]) && !unicode::is_digit(after[word_end])) ||
          after[word_end] == U'-' || is_apostrophe(after[word_end])))
    ++word_end;
  const bool word_then_name =
      opens_with_capital && word_end + 1 < after.size() &&
      (after[word_end] == U',' || (after[word_end] == U' ' && is_capital(after[word_end + 1])));
  // «MV. SENAT, H. FERNANDEZ.»: initials and a surname, then a comma.
  static const Regex initials_first_name(
      U"(?:\\p{Lu}{1,2}\\.\\s?)+\\p{Lu}[\\p{L}\\p{M}'\u2019\\-]+,");
  if (initial_first && initials_first_name.match(after, 0)) return true;
  // «Maerz, U and Reimold», «Korotushenko, Yu G., The», «Tati R Mengko, Yoke
  // S I»: a surname and its initials, with or without points, or given names,
  // initials and a surname, then a comma or «and».
  static const Regex name_without_points(
      U"\\p{Lu}[\\p{Ll}\\p{M}'’\\-]+,\\s?(?:\\p{Lu}\\p{Ll}?\\.?[\\s\\-]?){1,3}(?<=[\\p{L}.])"
      U"(?:,|\\s(?:and|&)\\s)|"
      U"\\p{Lu}[\\p{Ll}\\p{M}'’\\-]+(?:\\s\\p{Lu}\\.?)+\\s\\p{Lu}[\\p{Ll}\\p{M}'’\\-]+,|"
      // «Urrutia-Fucugauchi, Connors, M.,»: a surname without its initials
      // before the next name.
      U"\\p{Lu}[\\p{Ll}\\p{M}'’]+(?:-\\p{L}[\\p{Ll}\\p{M}'’]+)*,\\s\\p{Lu}[\\p{Ll}\\p{M}'’\\-]+,"
      U"\\s\\p{Lu}\\.");
  if (word_then_name && name_without_points.match(after, 0)) return true;
  // «Roee Admon, Avraham Bleich, and Talma Hendler»: full names given first,
  // each closed by a comma, up to «and».
  static const Regex given_names_first(
      U"(?:(?:\\p{Lu}[\\p{L}\\p{M}.'’\\-]*\\s){1,3}?\\p{Lu}[\\p{L}\\p{M}'’\\-]+,\\s){1,3}"
      U"and\\s\\p{Lu}");
  constexpr std::size_t kNamesBeforeAnd = 200;
  if (after.substr(0, kNamesBeforeAnd).find(U", and ") != std::u32string_view::npos &&
      given_names_first.match(after, 0))
    return true;
  // «and» in the languages that reference lists mostly use.
  constexpr std::array<std::u32string_view, 11> kAnd = {
      U"and", U"And", U"AND", U"&", U"et", U"und", U"e", U"y", U"dan", U"och", U"with"};
  if (after.starts_with(U"et al")) return false;
  // «Jr.» after the list belongs to its last name.
  for (std::u32string_view suffix : {U"Jr", U"Sr"})
    if (after.starts_with(suffix) &&
        (after.size() == suffix.size() || !unicode::is_alpha(after[suffix.size()])))
      return true;
  for (std::u32string_view word : kAnd)
    if (after.starts_with(word) && after.size() > word.size() + 1 &&
        unicode::is_space(after[word.size()]) && unicode::is_alpha(after[word.size() + 1]))
      return true;
  return false;
}

bool surname_follows_initials(std::u32string_view authors, std::u32string_view after) {
  while (!authors.empty() && unicode::is_space(authors.back())) authors.remove_suffix(1);
  // «… H. F.»: a capital and its point close the list.
  if (authors.size() < 2 || authors.back() != U'.' || !is_capital(authors[authors.size() - 2]) ||
      (authors.size() > 2 && unicode::is_alpha(authors[authors.size() - 3])))
    return false;
  // «Dyson,», «Muñoz Pérez,»: one or two capitalised name words, then a comma
  // (a title's first words close with a colon: «Sketchpad: A Man-Machine»).
  static const Regex surname(U"\\p{Lu}[\\p{Ll}\\p{M}'’\\-]+(?:\\s\\p{Lu}[\\p{Ll}\\p{M}'’\\-]+)?,");
  return surname.match(after, 0).has_value();
}

bool is_plausible_year(std::u32string_view year_text) {
  if (year_text.size() == 5 && year_text[4] >= U'a' && year_text[4] <= U'z')
    year_text.remove_suffix(1);
  if (year_text.size() != 4 || !std::all_of(year_text.begin(), year_text.end(), is_ascii_digit))
    return false;
  return year_text[0] == U'1' || year_text[0] == U'2';
}

namespace {

// Articles open titles, not the names of bodies.
constexpr std::array<std::u32string_view, 3> kArticles = {U"The", U"A", U"An"};

// A word of a body's name: a capital first, then letters, marks and the signs
// of abbreviations («U.S.», «Cal/EPA», «Inter-IREM»).
bool is_organisation_word(std::u32string_view word) {
  if (!is_capital(word.front())) return false;
  return std::all_of(word.begin(), word.end(), [](char32_t c) {
    return unicode::is_letter_or_mark(c) || c == U'.' || c == U'-' || c == U'/' || c == U'&' ||
           is_apostrophe(c);
  });
}

// A lower-case word of a body's name written in sentence case
// («Ministère des ressources naturelles», «l’environnement»).
bool is_lower_name_word(std::u32string_view word) {
  return unicode::is_lower(word.front()) && std::all_of(word.begin(), word.end(), [](char32_t c) {
           return unicode::is_letter_or_mark(c) || c == U'-' || is_apostrophe(c);
         });
}

// Capitalised words, perhaps joined by lower-case words («of», «für») or
// written in sentence case. A point after a longer word ends a sentence: a
// title has begun («Andrew Ng. Stanford Machine Learning Course»).
bool is_body_name(std::u32string_view name) {
  constexpr std::size_t kMaxWords = 12, kLongestAbbreviation = 4;
  std::size_t count = 0;
  std::u32string_view last;
  bool plain = true;
  for_each_word(name, [&](std::u32string_view w) {
    const bool word = count == 0 ? is_organisation_word(w) && !in(w, kArticles)
                                 : is_organisation_word(w) || w == U"&" || is_lower_name_word(w);
    plain = ++count <= kMaxWords && word &&
            !(w.back() == U'.' && w.size() > kLongestAbbreviation + 1 && has_lower(w));
    last = w;
    return plain;
  });
  return plain && count > 0 &&
         (is_organisation_word(last) || (count > 1 && is_lower_name_word(last)));
}

// «(EPA)», «(DoD)», «(Cal/EPA)»: a body's abbreviation, mostly capitals;
// «(Ed.)», «(Director)» name a role, not a body.
bool is_abbreviation(std::u32string_view text) {
  std::size_t letters = 0, capitals = 0;
  for (char32_t c : text) {
    if (!unicode::is_alpha(c)) continue;
    ++letters;
    if (is_capital(c)) ++capitals;
  }
  return is_body_name(text) && 2 * capitals > letters;
}

// The small words that join the words of a name in the languages that
// reference lists mostly use.
constexpr std::array<std::u32string_view, 28> kJoiningWords = {
    U"of",    U"for", U"and", U"the", U"on",  U"in",  U"at",  U"de",  U"des", U"du",
    U"la",    U"le",  U"les", U"et",  U"für", U"und", U"der", U"die", U"das", U"del",
    U"della", U"di",  U"y",   U"e",   U"do",  U"da",  U"dos", U"van"};

}  // namespace

bool reads_as_title(std::u32string_view name) {
  bool sentence_case = false;
  for_each_word(name, [&](std::u32string_view w) {
    sentence_case = unicode::is_lower(w.front()) && !in(w, kJoiningWords);
    return !sentence_case;
  });
  return sentence_case && !names_a_body(name);
}

bool names_a_body(std::u32string_view text) {
  // The words that name a kind of body, in the languages that reference lists
  // mostly use.
  static const Regex body_word(
      U"\\b(?:Association|Associa[çc][aã]o|Asociaci[oó]n|Society|Soci[eé]t[eé]|Gesellschaft|"
      U"Institute|Institut|Instituto|Istituto|Department|D[eé]partement|Departamento|Ministry|"
      U"Minist[eè]re|Ministerio|Minist[eé]rio|Ministerium|Council|Conseil|Consejo|Agency|Agence|"
      U"Agencia|Organi[sz]ation|Organizaci[oó]n|Committee|Comit[eé]|Commission|Kommission|Board|"
      U"Bureau|Foundation|Fondation|Fundaci[oó]n|Stiftung|University|Universit[eé]|Universidad|"
      U"Universit[aä]t|Center|Centre|Centro|Zentrum|Office|Service|Survey|Programme|Program|"
      U"Corporation|Company|Federation|F[eé]d[eé]ration|Union|Authority|Administration|Academy|"
      U"Acad[eé]mie|Academia|Akademie|Assembly|Parliament|Government|Gouvernement|Bank|Fund|"
      U"Laboratory|Laboratoire|Consortium|Network|Trust|Group|Team|Taskforce|Project|Alliance|"
      U"Coalition|Congress|Secretariat)\\b");
  return body_word.search(text).has_value();
}

bool is_written_out_given_name(std::u32string_view word) {
  if (word.size() > 1 && (word.back() == U'.' || word.back() == U',')) word.remove_suffix(1);
  for (std::size_t start = 0;;) {
    const std::size_t hyphen = word.find(U'-', start);
    const std::u32string_view part = word.substr(start, hyphen - start);
    if (part.size() < 2 || !is_capital(part[0]) ||
        !std::all_of(part.begin() + 1, part.end(), [](char32_t c) {
          return unicode::is_lower(c) || c == U'\'' || c == U'\u2019' ||
                 (unicode::is_letter_or_mark(c) && !unicode::is_alpha(c));  // a mark
        }))
      return false;
    if (hyphen == std::u32string_view::npos) return true;
    start = hyphen + 1;
  }
}

bool reads_as_one_word_author(std::u32string_view text) {
  if (text.ends_with(U',')) text.remove_suffix(1);
  if (text.empty() || !is_capital(text[0])) return false;
  // «July 2008»: a month's name before a year is part of a date.
  std::u32string month_probe(text);
  month_probe += U" 2000";
  if (patterns::month_then_year().fullmatch(month_probe)) return false;
  std::size_t letters = 0;
  for (char32_t c : text) {
    if (unicode::is_alpha(c)) {
      ++letters;
      continue;
    }
    if (!unicode::is_letter_or_mark(c) && c != U'.' && c != U'-' && !is_apostrophe(c)) return false;
  }
  return letters >= 2;
}

bool reads_as_organisation(std::u32string_view text, bool closed_by_year) {
  if (text.empty() || !has_lower(text) || text.find(U';') != text.npos) return false;
  // What closes the name: a point, its abbreviation in brackets, or a year in
  // brackets right after it.
  std::u32string_view name = text;
  if (name.back() == U'.') name.remove_suffix(1);
  bool abbreviated = false;
  if (!name.empty() && name.back() == U')') {
    const auto open = name.rfind(U'(');
    if (open == name.npos || open == 0 || !unicode::is_space(name[open - 1]) ||
        !is_abbreviation(name.substr(open + 1, name.size() - open - 2)))
      return false;
    name = name.substr(0, open - 1);
    abbreviated = true;
  } else if (name.size() == text.size() && !closed_by_year) {
    return false;
  }
  // «Environmental Protection Agency, United States (EPA)», «AECOM Technical
  // Services, Inc. (AECOM)»: the abbreviation makes one name of the parts
  // that commas divide; without it, they are the names of a list.
  if (name.find(U',') != name.npos && !abbreviated) return false;
  for (std::size_t from = 0;;) {
    const std::size_t comma = name.find(U',', from);
    // «Snyder, C. R.»: initials belong to a person.
    const std::u32string_view part = name.substr(from, comma - from);
    if (!is_body_name(part) || only_dotted_initials(part)) return false;
    if (comma == name.npos) return true;
    from = comma + 1;
  }
}

bool reads_as_name_list(std::u32string_view authors_text) {
  return every_word(authors_text, is_name_word);
}

namespace {

// «J. Christian Gerdes»: the initials stand before the surname in the text.
bool initials_before_surname(const Author& a, const PositionedString& text) {
  const std::u32string_view t = text.content();
  if (a.span().start < text.start() || a.span().start > text.end()) return false;
  std::u32string_view before = t.substr(0, a.span().start - text.start());
  while (!before.empty() && unicode::is_space(before.back())) before.remove_suffix(1);
  std::u32string_view last_word = a.initials();
  if (const auto space = last_word.find_last_of(U' '); space != std::u32string_view::npos)
    last_word = last_word.substr(space + 1);
  return !last_word.empty() && before.ends_with(last_word);
}

// A full stop after a given name, or a colon, inside a name: a sentence or
// a title has begun («Hendrick, Harry. Child Welfare: England»).
bool holds_a_sentence(std::u32string_view given_names) {
  const auto colon = given_names.find(U':');
  if (colon != std::u32string_view::npos && colon + 1 < given_names.size()) return true;
  // Such a word before the last one: a word follows the full stop.
  bool full_stop_before = false, sentence = false;
  for_each_word(given_names, [&](std::u32string_view w) {
    sentence = full_stop_before;
    full_stop_before = w.size() > 3 && w.back() == U'.' && !is_dotted_initials(w);
    return !sentence;
  });
  return sentence;
}

// A capital with a point, between other words: «CHEN B. CUI».
bool holds_inner_initial(std::u32string_view surname) {
  if (surname.find(U'.') == std::u32string_view::npos) return false;
  bool inner = false;
  std::size_t words = 0;
  for_each_word(surname, [&](std::u32string_view w) {
    inner = inner || (words > 0 && w.size() == 2 && is_capital(w[0]) && w[1] == U'.');
    ++words;
    return true;
  });
  return inner && words > 2;
}

bool is_named_person(const Author& a) {
  return !a.is_et_al() && !a.is_mark() && !a.is_organisation();
}

// «Classical», «Mike»: a given name written out, no initial.
bool is_written_out_word(std::u32string_view word) {
  return word.size() >= 2 && is_capital(word[0]) && word.find(U'.') == word.npos &&
         std::any_of(word.begin(), word.end(), unicode::is_lower);
}

bool last_name_follows_and(std::u32string_view text) {
  return text.find(U" and ") != std::u32string_view::npos ||
         text.find(U" & ") != std::u32string_view::npos;
}

}  // namespace

bool is_plausible_author_list(const std::vector<Author>& authors, const PositionedString& text,
                              bool closed_by_full_stop) {
  // More words than this in one name is a title or a sentence, not a name.
  constexpr std::size_t kMaxNameWords = 4;
  bool named = false;
  for (std::size_t i = 0; i < authors.size(); ++i) {
    const Author& a = authors[i];
    if (a.is_et_al()) {
      if (i + 1 != authors.size()) return false;
      continue;
    }
    if (a.surname().empty() || more_words_than(a.surname(), kMaxNameWords) ||
        more_words_than(a.initials(), kMaxNameWords) || holds_a_sentence(a.initials()))
      return false;
    // «CHEN B. CUI»: an initial inside a surname joins two names; «and
    // Robert» (after «and and») holds the word that parts them.
    if (!a.is_mark() && !a.is_organisation() &&
        (holds_inner_initial(a.surname()) || a.surname().starts_with(U"and ") ||
         a.surname().starts_with(U"& ")))
      return false;
    // «J. del»: particles alone are no surname; the name has run on.
    if (!a.is_mark() && !a.is_organisation() && unicode::is_lower(a.surname().front()) &&
        every_word(a.surname(), is_name_particle))
      return false;
    // «ROBERT Louis, Hellenica, VII, Paris»: the number of a volume is no
    // surname («LI» is).
    if (a.surname().size() >= 3 &&
        std::all_of(a.surname().begin(), a.surname().end(), [](char32_t c) {
          return std::u32string_view(U"IVXLCDM").find(c) != std::u32string_view::npos;
        }))
      return false;
    // «Paul Fouracre, Eternal Light and Earthly Needs:»: in a list of
    // several names each has its given names or initials.
    if (a.initials().empty() && !a.is_mark() && authors.size() > 1 && !is_name_suffix(a.surname()))
      return false;
    // «A. W. Cell»: a word after initials is the next thing, not a given name,
    // unless the name stands given names first («J. Christian Gerdes»).
    if (initials_before_surname(a, text)) {
      named = true;
      continue;
    }
    bool after_initial = false, word_after_initial = false;
    for_each_word(a.initials(), [&](std::u32string_view w) {
      if (is_dotted_initials(w))
        after_initial = true;
      else if (after_initial && w.size() > 1 && !in(w, kParticles))
        word_after_initial = true;
      return !word_after_initial;
    });
    // «Lind, E. Allen, and Tom R. Tyler»: a given name after the initial of
    // the name before the one that «and» brings; elsewhere the word has run
    // in from the next part («Turner, P. Cell 1978», «Bahandari, N. Dhingra,
    // D. Suresh»).
    if (word_after_initial &&
        !(i + 2 == authors.size() && !authors.back().is_et_al() &&
          last_name_follows_and(text.content())) &&
        !(closed_by_full_stop && i + 1 == authors.size()))
      return false;
    named = true;
  }
  // «J. D. Jackson, Classical Electrodynamics»: after a name with its
  // initials first, a last name written out in full with no «and» before it
  // is a title.
  const Author& first = authors.front();
  const Author& last = authors.back();
  if (authors.size() >= 2 && is_named_person(first) && is_named_person(last) &&
      only_dotted_initials(first.initials()) && first.span().start > text.start() &&
      initials_before_surname(last, text) && every_word(last.initials(), is_written_out_word) &&
      !last_name_follows_and(text.content()))
    return false;
  // «Association Mémoire Traumatique et Victimologie»: «and» in another
  // language stands before a last name; read as one name, it would be lost.
  if (authors.size() < 2 && !written_conjunction(text.content()).empty()) return false;
  return named;
}

}  // namespace bramblet
