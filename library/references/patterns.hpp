// The patterns of the reference line grammar, compiled once.
#pragma once

#include <optional>
#include <string_view>

#include "text/regex.hpp"

namespace bramblet::patterns {

inline constexpr std::u32string_view kDoi = U"https?:.*doi.*$|\\bdoi: ?[^ ]*$";
inline constexpr std::u32string_view kNumbering = U"\\d+\\.?\\s*";
inline constexpr std::u32string_view kTerminalYear = U"\\((\\d+[a-z]?)\\)\\S?$";
inline constexpr std::u32string_view kMedialYear = U"\\(?(\\d+[a-z]?)\\)?\\S?";
inline constexpr std::u32string_view kThreeWords =
    U"[^\\s.]*[[:lower:]][^\\s.]*\\s+[^\\s.]*[[:lower:]][^\\s.]*\\s+[^\\s.]*[[:lower:]][^\\s.]*";
inline constexpr std::u32string_view kPageRange =
    U"(?:pp\\.)?\\s*([A-Za-z]*\\d+)\\s?[-\u2010\u2011\u2012\u2013\u2014\u2015]\\s?([A-Za-z]*\\d+)"
    U"\\S?$";
// Issues of any length are read, and punctuation after an issue belongs to
// the volume; "vol"/"iss" prefixes are lazy so «vol.12 iss.34» gives 12 and 34.
inline constexpr std::u32string_view kVolume =
    U"(?<vol>\\d+)[,:]|(?<vol>\\d+)\\s*\\((?<issue>\\d[^)]*)\\)[,:;.]?|"
    U"vol\\S+?\\s*(?<vol>\\d+)\\s*iss\\S+?\\s*(?<issue>\\d+)[,:;.]?";
// Accents that a copy from a PDF sets as characters of their own beside their
// letters («Arbel´aez»), for a bracket class: ´ ¨ ¸ ˆ ˇ ˘ ˙ ˚ ˛ ˜ ˝ (the
// characters of unicode::is_spacing_accent).
#define BRAMBLET_SPACING_ACCENTS U"\u00B4\u00A8\u00B8\u02C6\u02C7\u02D8-\u02DD"
// Two-letter surnames (Li, Wu, Ng) are surnames too; an accent copied beside
// its letter may follow the first («I˙çagˇasıogˇlu»).
inline constexpr std::u32string_view kSurname =
    U"\\p{Alpha}[\\p{Lower}\\'\\u2019" BRAMBLET_SPACING_ACCENTS U"](?:.*\\p{Lower})?";
inline constexpr std::u32string_view kYearDigits = U"\\d+[a-z]?";
// The month, and perhaps the day, after a year: «2010 Dec», «2010 Mar 18»,
// «2012 Jul-Sep».
#define BRAMBLET_MONTH_AFTER_YEAR                                                  \
  U"(?<month>\\s+[A-Z][a-z]{2,8}\\.?(?:\\s+\\d{1,2}(?!\\d))?(?:\\s*[-\u2013/]\\s*" \
  U"[A-Z][a-z]{2,8}\\.?)?)"
// The month, and perhaps the day, before a year: «September 1990», «May 31,
// 2013», «12 Dec 2004», in the languages that reference lists mostly use,
// with a capital or without one («Septembre 2014», «janvier 2011»).
inline constexpr std::u32string_view kMonthThenYear =
    U"(?<date>(?:\\d{1,2}\\.?\\s+)?"
    U"(?i:Jan(?:uary|vier|uar)?|Feb(?:ruary|ruar)?|f[eé]vrier|M[aä]r(?:ch|s|z)?|Apr(?:il)?|avril|"
    U"May|"
    U"Mai|June?|juin|Juni|July?|juillet|Juli|Aug(?:ust)?|ao[uû]t|Sep(?:t|tember)?|septembre|"
    U"Oct(?:ober)?|octobre|Okt(?:ober)?|Nov(?:ember)?|novembre|Dec(?:ember)?|d[eé]cembre|Dez(?:"
    U"ember)?|"
    U"enero|febrero|marzo|abril|mayo|junio|julio|agosto|septiembre|octubre|noviembre|diciembre)"
    U"\\.?(?:\\s+\\d{1,2}(?:st|nd|rd|th)?,?)?\\s+(?<year>[12]\\d{3}[a-z]?))";
inline constexpr std::u32string_view kYearAndMonth =
    U"(?<year>[12]\\d{3}[a-z]?)" BRAMBLET_MONTH_AFTER_YEAR;
// A year in brackets with the rest of its date, and one character after the
// bracket: the year first, then a date, a second year or a year of first
// publication («(2014, December 12).», «(1985/1983)», «(2005 [1790])»,
// «(1962 (1954))»), or the year last («(13 September 1985)», «(Sept. 1985)»,
// «(July 4, 1976)», «(July / August 1992)»), or after the year of first
// publication in square brackets («([1830], 2011)»).
// «2001 [1953].», «1995[1936]», «[1752] 1955.»: a year and the year of first
// publication in square brackets, before or after it, and one character after
// them.
inline constexpr std::u32string_view kYearThenFirstPublished =
    U"(?<date>(?<year>\\d{4}[a-z]?)\\s?\\[[12]\\d{3}[a-z]?\\]"
    U"|\\[[12]\\d{3}[a-z]?\\]\\s?(?<year>\\d{4}[a-z]?)(?!\\d))\\S?";
// What stands in the year's brackets of a work without a date or not yet
// published («(n.d.)», «(s. d.)», «(in press)», «(forthcoming)»), and one
// character after the bracket.
inline constexpr std::u32string_view kUndatedYear =
    U"\\((?<date>[ns]\\.\\s?[df]\\.?|[Ii]n press|[Ff]orthcoming|[Ii]n preparation|[Uu]nder review|"
    U"[Ss]ubmitted|[Ss]ous presse|[Ii]m Druck|[Ee]n prensa|[Nn]o date)\\)\\S?";
// «July / August», «Oct. - Dec.», «July-August», «Winter-Spring»: a second
// month or season after a slash or a dash; a hyphen joins only months and
// seasons («Wiley-Interscience, 2002» is a publisher).
#define BRAMBLET_SECOND_MONTH                                                                   \
  U"\\s?/\\s?|\\s[-\u2013]\\s|[-\u2013](?=(?i:jan|feb|f[eé]v|mar|apr|avr|may|mai|jun|jui|jul|" \
  U"aug|ao[uû]|sep|oct|nov|dec|d[eé]c|spring|summer|autumn|fall|winter))"
inline constexpr std::u32string_view kYearWithDate =
    U"\\((?:(?<date>(?<year>\\d{4}[a-z]?)(?:[\\s,/;]|(?=\\[))"
    U"(?:[^()\\[\\]]|\\[[^\\[\\]]*\\]|\\([^()]*\\)){1,40}?)|"
    U"(?<date>(?:\\d{1,2}\\.?\\s)?\\p{L}[\\p{L}.]*(?:(?:" BRAMBLET_SECOND_MONTH U")\\p{L}[\\p{L}.]*)?,?\\s"
    U"(?:\\d{1,2},?\\s)?(?<year>\\d{4}[a-z]?))|"
    U"(?<date>\\[[12]\\d{3}[a-z]?\\],?\\s?(?<year>\\d{4}[a-z]?)))\\)"
    U"\\S?";
#undef BRAMBLET_SECOND_MONTH

const Regex& doi();
const Regex& numbering();
const Regex& terminal_year();
const Regex& medial_year();
const Regex& three_words();
const Regex& page_range();
const Regex& volume();
const Regex& surname();
const Regex& year_digits();
const Regex& year_with_date();
// The date in the brackets that hold the number at `at`: «(2014, December
// 12)», «(13 September 1985)», «(autumn 2002)»; a match of `year_with_date`.
std::optional<Match> date_in_brackets_around(std::u32string_view text, std::size_t at);
const Regex& undated_year();
const Regex& year_then_first_published();
const Regex& year_and_month();
const Regex& month_then_year();
// «2010 Dec 3»: the year and the month of `m`, a match of a pattern with the
// groups «year» and «month», as one date.
std::u32string year_and_month_date(const Match& m);

// The start of the leftmost three-word run, found in linear time. The pattern
// itself backtracks quadratically over a long token without white space.
std::optional<std::size_t> three_word_run_start(std::u32string_view text);

// The leftmost match of the page-range pattern, found by reading the line
// backwards from its end and then matching once at that place, so that long
// runs of letters cost linear time.
std::optional<Match> search_page_range(std::u32string_view text);

// The leftmost match of the medial-year pattern: it begins at the first digit,
// or at the parenthesis right before it. Found without trying every position.
std::optional<Match> search_medial_year(std::u32string_view text);

// The leftmost match of the volume pattern. A match can only begin where a run
// of digits begins or at "vol"; each such place is decided in constant time
// from what follows it, and the pattern runs once, where it matches.
std::optional<Match> search_volume(std::u32string_view text);

// The match of the volume pattern that begins at the first word character of
// the text, if one does: after a journal's name only punctuation may stand
// before its volume.
std::optional<Match> volume_at_first_word(std::u32string_view text);

// The leftmost match of the DOI pattern, found in linear time: the pattern
// tried at every "doi:" would read on to the line's last space each time.
std::optional<Match> search_doi(std::u32string_view text);

// Whether a piece that holds "et al" holds no letter or digit besides: every
// "et al" is removed, also one that a removal brings together («eet alt al»).
bool is_et_al_alone(std::u32string_view text);

}  // namespace bramblet::patterns
