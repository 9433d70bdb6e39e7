#include "references/parser.hpp"

#include <array>

#include "references/journal_finder.hpp"
#include "references/patterns.hpp"
#include "references/reference.hpp"
#include "support/diagnostics.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

bool has_alnum(std::u32string_view text) {
  for (char32_t c : text)
    if (unicode::is_alnum(c)) return true;
  return false;
}

bool has_lower(std::u32string_view text) {
  for (char32_t c : text)
    if (unicode::is_lower(c)) return true;
  return false;
}

bool has_word_char(std::u32string_view text) {
  for (char32_t c : text)
    if (unicode::is_word(c)) return true;
  return false;
}

// "et al" stands for the et-al author only when nothing else in the piece is
// a letter or digit; «Smith J et al.» would otherwise lose Smith.
bool is_et_al_piece(std::u32string_view text) {
  constexpr std::u32string_view kEtAl = U"et al";
  auto at = text.find(kEtAl);
  if (at == std::u32string_view::npos) return false;
  std::u32string rest(text.substr(0, at));
  rest.append(text.substr(at + kEtAl.size()));
  for (auto more = rest.find(kEtAl); more != std::u32string::npos; more = rest.find(kEtAl))
    rest.erase(more, kEtAl.size());
  return !has_alnum(rest);
}

bool contains_et_al(std::u32string_view text) { return text.find(U"et al") != text.npos; }

// The non-word characters at the end of the head: the journal separator.
std::size_t trailing_non_word_start(std::u32string_view text) {
  std::size_t p = text.size();
  while (p > 0 && !unicode::is_word(text[p - 1])) --p;
  return p;
}

}  // namespace

std::pair<PositionedString, std::optional<Span>> parse_doi(const PositionedString& piece) {
  // Both forms of a DOI hold "doi"; most lines hold none, and the pattern's
  // word boundary is costly to test at every position.
  if (piece.content().find(U"doi") == std::u32string::npos) return {piece, std::nullopt};
  auto m = piece.search(patterns::doi());
  if (!m) return {piece, std::nullopt};
  return {piece.upto(static_cast<long long>(m->start())), piece.match_position(*m)};
}

std::optional<std::pair<PositionedString, PositionedString>> split_three_words(
    const PositionedString& piece) {
  auto start = patterns::three_word_run_start(piece.content());
  if (!start) return std::nullopt;
  const auto k = static_cast<long long>(*start);
  return std::make_pair(piece.upto(k), piece.from(k));
}

namespace {

// Reads the authors from the pieces; nothing when the pieces run out. Running
// out is common on lines that are not references, so it is not an exception here.
std::optional<std::vector<Author>> read_authors(const std::vector<PositionedString>& pieces) {
  std::vector<Author> authors;
  authors.reserve(pieces.size());
  std::size_t next = 0;
  while (next < pieces.size()) {
    const PositionedString& p = pieces[next++];
    if (contains_et_al(p.content())) {
      if (!is_et_al_piece(p.content())) return std::nullopt;
      authors.push_back(Author::et_al());
      continue;
    }
    auto m = p.search(patterns::surname());
    if (!m) {
      // The piece is the initials; the next piece is the surname.
      if (next == pieces.size()) return std::nullopt;
      const PositionedString& surname = pieces[next++];
      authors.emplace_back(surname.get_slice(), std::u32string(surname.content()),
                           std::u32string(p.content()));
      continue;
    }
    const std::size_t s = m->start(), e = m->end();
    const std::u32string_view text = p.content();
    if (s == 0 && e == p.length()) {
      // The piece is the surname; the next piece holds the initials.
      if (next == pieces.size()) return std::nullopt;
      authors.emplace_back(p.get_slice(), std::u32string(text),
                           std::u32string(pieces[next++].content()));
    } else if (s == 0) {
      // «Smith J.»: the initials follow the surname and one separating character.
      authors.emplace_back(p.match_position(*m), std::u32string(m->str()),
                           std::u32string(text.substr(std::min(e + 1, text.size()))));
    } else {
      // «J. K. Smith»: nothing may follow the surname, or it would be lost.
      if (has_alnum(text.substr(e))) return std::nullopt;
      authors.emplace_back(p.match_position(*m), std::u32string(m->str()),
                           std::u32string(text.substr(0, s - 1)));
    }
  }
  return authors;
}

// The separator before the last author: ", and ", " and ", " & " or ", ",
// the first of these that occurs anywhere in the text, found in one pass.
std::optional<std::u32string_view> last_author_separator(std::u32string_view text) {
  constexpr std::u32string_view kCommaAnd = U", and ", kAnd = U" and ", kAmpersand = U" & ",
                                kComma = U", ";
  bool and_found = false, ampersand_found = false, comma_found = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U',') {
      const auto rest = text.substr(i);
      if (rest.starts_with(kCommaAnd)) return kCommaAnd;
      comma_found = comma_found || rest.starts_with(kComma);
    } else if (text[i] == U' ') {
      const auto rest = text.substr(i);
      and_found = and_found || rest.starts_with(kAnd);
      ampersand_found = ampersand_found || rest.starts_with(kAmpersand);
    }
  }
  if (and_found) return kAnd;
  if (ampersand_found) return kAmpersand;
  if (comma_found) return kComma;
  return std::nullopt;
}

std::vector<PositionedString> author_pieces(const PositionedString& authors) {
  const auto n = static_cast<long long>(authors.length());
  std::array<PositionedString, 3> parts{authors, authors.slice(n, n), authors.slice(n, n)};
  if (auto separator = last_author_separator(authors.content()))
    parts = authors.partition(*separator);
  std::vector<PositionedString> pieces;
  pieces.reserve(8);
  for (const auto* part : {&parts[0], &parts[2]})
    for (auto& piece : part->split(U","))
      if (piece.is_nonempty()) pieces.push_back(piece.strip());
  return pieces;
}

}  // namespace

std::vector<Author> extract_author(std::vector<PositionedString>& pieces) {
  auto authors = read_authors(pieces);
  pieces.clear();
  if (!authors) throw AuthorsRunOut();
  return std::move(*authors);
}

std::vector<Author> parse_authors(const PositionedString& authors) {
  auto pieces = author_pieces(authors);
  return extract_author(pieces);
}

std::optional<Reference> Reference::parse(std::u32string_view line, const JournalFinder* matcher) {
  try {
    Reference ref;
    ref.unparsed = std::u32string(line);
    // Every pattern below runs on a piece of this line: check it once.
    std::optional<ValidTextScope> valid;
    if (is_valid_utf32(line)) valid.emplace();
    PositionedString whole(ref.unparsed, 0, ref.unparsed.size());

    // DOI at the end of the line.
    auto [rest, doi] = parse_doi(whole);
    ref.doi = doi;

    // Numbering at the very start. The rest is stripped at its end either way,
    // so that a terminal year before a DOI is still found.
    if (auto m = rest.match(patterns::numbering())) {
      ref.numbering = rest.match_position(*m);
      rest = rest.from(static_cast<long long>(m->end())).strip();
    } else {
      rest = rest.upto(static_cast<long long>(trim_end(rest.content()).size()));
    }

    PositionedString authors, article;
    if (auto m = rest.search(patterns::terminal_year())) {
      auto before = rest.upto(static_cast<long long>(m->start()));
      auto split = split_three_words(before);
      if (!split) return std::nullopt;
      authors = split->first;
      article = split->second;
      ref.year = {std::u32string(m->str(1)), rest.match_position(*m), YearPosition::Terminal};
    } else {
      auto y = patterns::search_medial_year(rest.content());
      if (!y) return std::nullopt;
      authors = rest.upto(static_cast<long long>(y->start()));
      article = rest.from(static_cast<long long>(y->end()));
      ref.year = {std::u32string(y->str(1)), rest.match_position(*y), YearPosition::Medial};
    }

    authors = authors.strip();
    if (!has_lower(authors.content())) return std::nullopt;
    article = article.strip();

    if (auto m = patterns::search_page_range(article.content())) {
      ref.page_range = PageRangeField{std::u32string(m->str(1)), std::u32string(m->str(2)),
                                      article.match_position(*m)};
      article = article.upto(static_cast<long long>(m->start())).strip();
    }

    if (matcher) {
      if (auto hit = matcher->extract_journal(article.content())) {
        const auto js = static_cast<long long>(hit->span.start);
        const auto je = static_cast<long long>(hit->span.stop);
        auto after = article.from(je).strip();
        auto head = article.upto(js);
        const auto sep = static_cast<long long>(trailing_non_word_start(head.content()));
        ref.journal_separator = head.from(sep).get_slice();
        head = head.upto(sep);
        ref.journal = JournalField{Journal{hit->names}, Span{article.start() + hit->span.start,
                                                             article.start() + hit->span.stop}};
        if (auto v = patterns::search_volume(after.content())) {
          // Words between the journal name and the volume would be deleted
          // with the separator: then the name is only the start of a longer title.
          auto between = std::u32string_view(after.content()).substr(0, v->start());
          if (!has_word_char(between)) {
            ref.volume_separator = Span{after.start(), after.start() + v->start()};
            std::optional<std::u32string> issue;
            if (auto i = v->named(U"issue")) issue = std::u32string(*i);
            ref.volume = VolumeField{std::u32string(v->named(U"vol").value_or(U"")), issue,
                                     after.match_position(*v)};
          }
        }
        article = head.strip();
      }
    }

    auto list = read_authors(author_pieces(authors));
    if (!list) {
      diagnostic_stream() << "Unexpected name:\n " << to_utf8(authors.content()) << '\n';
      return std::nullopt;
    }
    ref.authors = AuthorsField{std::move(*list), authors.get_slice()};
    ref.article = article.get_slice();
    return ref;
  } catch (const RegexError&) {
    // The pattern engine gave up on this line (a pathological input): the
    // line is passed through unchanged rather than cut on a guess.
    return std::nullopt;
  }
}

}  // namespace bramblet
