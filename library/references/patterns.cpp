#include "references/patterns.hpp"

#include <array>
#include <span>
#include <vector>

#include "text/unicode.hpp"

namespace bramblet::patterns {

#define BRAMBLET_PATTERN(name, text) \
  const Regex& name() {              \
    static const Regex regex(text);  \
    return regex;                    \
  }
BRAMBLET_PATTERN(doi, kDoi)
BRAMBLET_PATTERN(numbering, kNumbering)
BRAMBLET_PATTERN(terminal_year, kTerminalYear)
BRAMBLET_PATTERN(medial_year, kMedialYear)
BRAMBLET_PATTERN(three_words, kThreeWords)
BRAMBLET_PATTERN(page_range, kPageRange)
BRAMBLET_PATTERN(volume, kVolume)
BRAMBLET_PATTERN(surname, kSurname)
BRAMBLET_PATTERN(year_digits, kYearDigits)
BRAMBLET_PATTERN(year_with_date, kYearWithDate)
BRAMBLET_PATTERN(undated_year, kUndatedYear)
BRAMBLET_PATTERN(year_then_first_published, kYearThenFirstPublished)
BRAMBLET_PATTERN(year_and_month, kYearAndMonth)
BRAMBLET_PATTERN(month_then_year, kMonthThenYear)
#undef BRAMBLET_PATTERN

std::optional<Match> date_in_brackets_around(std::u32string_view text, std::size_t at) {
  constexpr std::size_t kLongestLead = 20;  // «13 September », «May 31, »
  std::size_t open = at;
  while (open > 0 && at - open <= kLongestLead && text[open - 1] != U'(' && text[open - 1] != U')')
    --open;
  if (open == 0 || text[open - 1] != U'(') return std::nullopt;
  return year_with_date().match(text, open - 1);
}

std::u32string year_and_month_date(const Match& m) {
  std::u32string date(*m.named(U"year"));
  std::u32string_view month = *m.named(U"month");
  while (!month.empty() && unicode::is_space(month.front())) month.remove_prefix(1);
  return date + U" " + std::u32string(month);
}

namespace {

bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_page_dash(char32_t c) { return c == U'-' || (c >= 0x2010 && c <= 0x2015); }

}  // namespace

std::optional<std::size_t> three_word_run_start(std::u32string_view t) {
  // A word of the run is a stretch without white space or "." that holds a
  // lower-case letter. The first word must reach the white space after its
  // token, so it starts after the token's last "."; the second is a whole
  // token; the third is the start of a token up to its first ".".
  struct Token {
    std::size_t start, end;
  };
  auto next_token = [&](std::size_t from) -> std::optional<Token> {
    while (from < t.size() && unicode::is_space(t[from])) ++from;
    if (from >= t.size()) return std::nullopt;
    std::size_t end = from;
    while (end < t.size() && !unicode::is_space(t[end])) ++end;
    return Token{from, end};
  };
  auto has_lower = [&](std::size_t a, std::size_t b) {
    for (std::size_t i = a; i < b; ++i)
      if (unicode::is_lower(t[i])) return true;
    return false;
  };
  auto first_word_start = [&](const Token& k) -> std::optional<std::size_t> {
    if (k.end >= t.size()) return std::nullopt;  // no white space follows
    std::size_t p = k.end;
    while (p > k.start && t[p - 1] != U'.') --p;
    if (!has_lower(p, k.end)) return std::nullopt;
    return p;
  };
  auto is_middle_word = [&](const Token& k) {
    if (k.end >= t.size()) return false;
    for (std::size_t i = k.start; i < k.end; ++i)
      if (t[i] == U'.') return false;
    return has_lower(k.start, k.end);
  };
  auto is_last_word = [&](const Token& k) {
    std::size_t e = k.start;
    while (e < k.end && t[e] != U'.') ++e;
    return has_lower(k.start, e);
  };

  auto first = next_token(0);
  if (!first) return std::nullopt;
  auto second = next_token(first->end);
  if (!second) return std::nullopt;
  auto third = next_token(second->end);
  while (third) {
    if (auto p = first_word_start(*first); p && is_middle_word(*second) && is_last_word(*third))
      return p;
    first = second;
    second = third;
    third = next_token(third->end);
  }
  return std::nullopt;
}

std::optional<Match> search_page_range(std::u32string_view t) {
  const std::size_t n = t.size();
  auto digits_before = [&](std::size_t end) {
    std::size_t s = end;
    while (s > 0 && unicode::is_digit(t[s - 1])) --s;
    return s;
  };
  auto letters_before = [&](std::size_t end) {
    std::size_t s = end;
    while (s > 0 && is_ascii_letter(t[s - 1])) --s;
    return s;
  };
  // The start of the match that ends its last page at e2, if any.
  auto start_for = [&](std::size_t e2) -> std::optional<std::size_t> {
    std::size_t pos = digits_before(e2);
    if (pos == e2) return std::nullopt;
    pos = letters_before(pos);
    if (pos > 0 && unicode::is_space(t[pos - 1])) --pos;
    if (pos == 0 || !is_page_dash(t[pos - 1])) return std::nullopt;
    --pos;
    if (pos > 0 && unicode::is_space(t[pos - 1])) --pos;
    std::size_t d1 = digits_before(pos);
    if (d1 == pos) return std::nullopt;
    pos = letters_before(d1);
    while (pos > 0 && unicode::is_space(t[pos - 1])) --pos;
    if (pos >= 3 && t.substr(pos - 3, 3) == U"pp.") pos -= 3;
    return pos;
  };
  std::optional<std::size_t> best;
  auto consider = [&](std::size_t e2) {
    auto s = start_for(e2);
    if (s && (!best || *s < *best)) best = s;
  };
  // `$` matches at the end and before a final line break; `\S?` may take one character.
  std::array<std::size_t, 2> ends{n, n};
  const std::size_t end_count = n > 0 && t[n - 1] == U'\n' ? 2 : 1;
  if (end_count == 2) ends[1] = n - 1;
  for (std::size_t e : std::span(ends.data(), end_count)) {
    consider(e);
    if (e > 0 && !unicode::is_space(t[e - 1])) consider(e - 1);
  }
  if (!best) return std::nullopt;
  if (auto m = page_range().match(t, *best)) return m;
  return page_range().search(t);  // unreachable in practice; the engine decides
}

std::optional<Match> search_medial_year(std::u32string_view t) {
  std::size_t d = 0;
  while (d < t.size() && !unicode::is_digit(t[d])) ++d;
  if (d == t.size()) return std::nullopt;
  return medial_year().match(t, d > 0 && t[d - 1] == U'(' ? d - 1 : d);
}

namespace {

// For every position of a text, the first position at or after it of each
// kind the volume pattern cares about (the text's length when there is none),
// gathered in one pass from the end.
struct Ahead {
  std::size_t space, non_space, digit, non_digit;
};

std::vector<Ahead> look_ahead(std::u32string_view t) {
  const std::size_t n = t.size();
  std::vector<Ahead> next(n + 1, Ahead{n, n, n, n});
  for (std::size_t i = n; i-- > 0;) {
    const bool space = unicode::is_space(t[i]), digit = unicode::is_digit(t[i]);
    next[i] = next[i + 1];
    (space ? next[i].space : next[i].non_space) = i;
    (digit ? next[i].digit : next[i].non_digit) = i;
  }
  return next;
}

}  // namespace

// Kept identical to the pattern by LinearScans.VolumeAgreesWithThePattern,
// LinearScans.VolumeAgreesOnPiecesOfNotation and
// LinearScans.VolumeAgreesOnRealAndLongTexts. The pattern confirms every place
// that matches_at lets through; matches_at must never turn away a match.
std::optional<Match> search_volume(std::u32string_view t) {
  const std::size_t n = t.size();
  const auto next = look_ahead(t);
  auto is_at = [&](std::size_t i, std::u32string_view s) {
    return i <= n && t.substr(i).starts_with(s);
  };
  auto digit_at = [&](std::size_t i) { return i < n && unicode::is_digit(t[i]); };
  const std::size_t last_close = t.rfind(U')');

  // "\S+?\s*\d" from i: the lazy run stays in the token that starts at i, so
  // a digit follows either inside that token or after the white space ending it.
  auto token_then_digit = [&](std::size_t i) {
    if (i >= n || unicode::is_space(t[i])) return false;
    const std::size_t token_end = next[i].space;
    return next[i + 1].digit < token_end || digit_at(next[token_end].non_space);
  };
  // "\d+\s*iss\S+?\s*\d+" from a digit at i: the digit run and the white
  // space are taken whole, since giving back any of them cannot help.
  auto issue_follows = [&](std::size_t i) {
    const std::size_t iss = next[next[i].non_digit].non_space;
    return is_at(iss, U"iss") && token_then_digit(iss + 3);
  };
  // The first digit at or after each position from which the issue part matches.
  std::vector<std::size_t> next_volume_digit(n + 1, n);
  for (std::size_t i = n; i-- > 0;)
    next_volume_digit[i] = digit_at(i) && issue_follows(i) ? i : next_volume_digit[i + 1];

  auto matches_at = [&](std::size_t p) {
    if (digit_at(p)) {
      const std::size_t run_end = next[p].non_digit;
      if (run_end < n && (t[run_end] == U',' || t[run_end] == U':')) return true;
      // "\((?<issue>\d[^)]*)\)" needs only some ")" after the issue's first digit.
      const std::size_t open = next[run_end].non_space;
      return is_at(open, U"(") && digit_at(open + 1) && last_close != t.npos &&
             last_close >= open + 2;
    }
    // "vol\S+?\s*(?<vol>\d+)...": the volume digits start inside the token
    // after "vol" or after the white space that ends it.
    if (!is_at(p, U"vol") || p + 3 >= n || unicode::is_space(t[p + 3])) return false;
    const std::size_t token_end = next[p + 3].space;
    const std::size_t after_space = next[token_end].non_space;
    return next_volume_digit[p + 4] < token_end ||
           (after_space < n && next_volume_digit[after_space] == after_space);
  };
  for (std::size_t p = 0; p < n; ++p) {
    const bool run_start = unicode::is_digit(t[p]) && (p == 0 || !unicode::is_digit(t[p - 1]));
    if (!run_start && t[p] != U'v') continue;
    if (!matches_at(p)) continue;
    if (auto m = volume().match(t, p)) return m;
  }
  return std::nullopt;
}

std::optional<Match> volume_at_first_word(std::u32string_view t) {
  std::size_t q = 0;
  while (q < t.size() && !unicode::is_word(t[q])) ++q;
  if (q == t.size()) return std::nullopt;
  // «12,», «12 (3)»: tried at one place, the pattern reads the digits and
  // what follows them once.
  if (unicode::is_digit(t[q])) return volume().match(t, q);
  // «vol.12 iss.3»: there the pattern would read the token again from each
  // of its digits; the scan decides first.
  if (!t.substr(q).starts_with(U"vol")) return std::nullopt;
  const auto found = search_volume(t.substr(q));
  return found && found->start() == 0 ? volume().match(t, q) : std::nullopt;
}

// Kept identical to the pattern by LinearScans.DoiAgreesWithThePattern and
// LinearScans.DoiAgreesOnRealAndLongTexts; as for the volume, the pattern
// confirms the place found.
std::optional<Match> search_doi(std::u32string_view t) {
  const std::size_t n = t.size();
  // "$" holds at the end and before a final line feed; "." stops at a line feed.
  const std::size_t end = n > 0 && t[n - 1] == U'\n' ? n - 1 : n;
  const std::size_t line_feed = t.substr(0, end).rfind(U'\n');
  const std::size_t line_start = line_feed == t.npos ? 0 : line_feed + 1;
  // "https?:.*doi.*$" needs a "doi" after the colon, on the last line.
  const std::size_t last_doi = t.substr(0, end).rfind(U"doi");
  // "\bdoi: ?[^ ]*$" needs no space after the optional one.
  const std::size_t last_space = t.rfind(U' ');

  auto matches_at = [&](std::size_t p) {
    const auto rest = t.substr(p);
    if (rest.starts_with(U"http:") || rest.starts_with(U"https:")) {
      const std::size_t colon = p + (rest[4] == U':' ? 4 : 5);
      return p >= line_start && last_doi != t.npos && last_doi > colon;
    }
    if (!rest.starts_with(U"doi:") || (p > 0 && unicode::is_word(t[p - 1]))) return false;
    const std::size_t value = p + 4 + (p + 4 < n && t[p + 4] == U' ');
    return last_space == t.npos || last_space < value;
  };
  for (std::size_t p = 0; p < n; ++p) {
    if (t[p] != U'h' && t[p] != U'd') continue;
    if (!matches_at(p)) continue;
    if (auto m = doi().match(t, p)) return m;
  }
  return std::nullopt;
}

// Kept identical to removing one "et al" at a time by
// LinearScans.EtAlAloneAgreesWithRepeatedRemoval.
bool is_et_al_alone(std::u32string_view text) {
  constexpr std::u32string_view kEtAl = U"et al";
  if (text.find(kEtAl) == text.npos) return false;
  // "et al" cannot overlap itself, so removing each one as soon as it is
  // complete leaves the same text as removing the first one again and again.
  std::u32string kept;
  kept.reserve(text.size());
  for (char32_t c : text) {
    kept.push_back(c);
    if (kept.ends_with(kEtAl)) kept.erase(kept.size() - kEtAl.size());
  }
  for (char32_t c : kept)
    if (unicode::is_alnum(c)) return false;
  return true;
}

}  // namespace bramblet::patterns
