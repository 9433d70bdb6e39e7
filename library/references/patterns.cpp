#include "references/patterns.hpp"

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
#undef BRAMBLET_PATTERN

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
  std::vector<std::size_t> ends{n};
  if (n > 0 && t[n - 1] == U'\n') ends.push_back(n - 1);
  for (std::size_t e : ends) {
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

std::optional<Match> search_volume(std::u32string_view t) {
  for (std::size_t p = 0; p < t.size(); ++p) {
    const bool run_start = unicode::is_digit(t[p]) && (p == 0 || !unicode::is_digit(t[p - 1]));
    const bool vol = t[p] == U'v' && t.substr(p, 3) == U"vol";
    if (!run_start && !vol) continue;
    if (auto m = volume().match(t, p)) return m;
  }
  return std::nullopt;
}

}  // namespace bramblet::patterns
