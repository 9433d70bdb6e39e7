#include "references/journal_place.hpp"

#include "references/patterns.hpp"
#include "references/plausibility.hpp"
#include "text/block_scan.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

bool is_title_end(char32_t c) {
  switch (c) {
    case U'.':
    case U',':
    case U':':
    case U';':
    case U'?':
    case U'!':
    case U')':
    case U']':
    case U'"':
    case U'\'':
    case U'\u201D':
    case U'\u2019':
    case U'\u00BB':
      return true;
    default:
      return false;
  }
}

// «Title // Journal. 2001.»: the double slash that lists in Russian set
// before the journal ends the text before `q`.
bool after_double_slash(std::u32string_view text, std::size_t q) {
  return q > 1 && text[q - 1] == U'/' && text[q - 2] == U'/';
}

// A journal part begins at the start of the article text or after the
// punctuation and white space that end the title, or after a double slash.
bool may_begin_journal_part(std::u32string_view text, std::size_t p) {
  if (p == 0) return true;
  if (!unicode::is_space(text[p - 1]) || unicode::is_space(text[p])) return false;
  std::size_t q = p - 1;
  while (q > 0 && unicode::is_space(text[q - 1])) --q;
  return q > 0 && (is_title_end(text[q - 1]) || after_double_slash(text, q));
}

// After a full stop, a question or exclamation mark, or a quotation closed
// after one, or after a double slash: where a new part of the reference begins.
bool opens_sentence(std::u32string_view text, std::size_t p) {
  if (p == 0) return true;
  std::size_t q = p;
  while (q > 0 && unicode::is_space(text[q - 1])) --q;
  if (after_double_slash(text, q)) return true;
  while (q > 0 && (text[q - 1] == U'"' || text[q - 1] == U'\u201D' || text[q - 1] == U'\u2019' ||
                   text[q - 1] == U')'))
    --q;
  return q > 0 && (text[q - 1] == U'.' || text[q - 1] == U'?' || text[q - 1] == U'!');
}

// The opening partner of a closing bracket or quotation mark; 0 for others.
char32_t opener_of(char32_t c) {
  switch (c) {
    case U')':
      return U'(';
    case U']':
      return U'[';
    case U'\u201D':
      return U'\u201C';
    case U'\u2019':
      return U'\u2018';
    case U'\u00BB':
      return U'\u00AB';
    case U'"':
      return U'"';
    default:
      return 0;
  }
}

// Where the punctuation that parts the title from the journal begins: the
// characters after the title's last word, less a bracket or quotation mark
// that closes one the title opened («(clinoril). », «“Frogs,” »).
std::size_t trailing_non_word_start(std::u32string_view text) {
  std::size_t p = text.size();
  while (p > 0 && !unicode::is_word(text[p - 1])) --p;
  const std::size_t run = p;
  for (std::size_t i = text.size(); i > run; --i) {
    const char32_t opener = opener_of(text[i - 1]);
    if (opener && text.substr(0, run).find(opener) != std::u32string_view::npos) return i;
  }
  return p;
}

// «In: French, B.M. and Short, N.M., eds., Shock Metamorphism, Mono Book Corp.,
// Baltimore, MD, pp. 1-5»: after the editors come a book and its publisher,
// whose place may share a name with a journal.
// The marks: the words «eds», «editor(s)» and «Hrsg», «(ed)», «(eds.)» and
// «, ed.,». Looked for by hand: this runs for every journal name found.
bool names_editors(std::u32string_view text) {
  const std::size_t n = text.size();
  auto word_ends_at = [&](std::size_t j) { return j >= n || !unicode::is_word(text[j]); };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool word_starts = i == 0 || !unicode::is_word(text[i - 1]);
    if (text[i] == U'H') {
      if (word_starts && text.substr(i, 4) == U"Hrsg" && word_ends_at(i + 4)) return true;
      continue;
    }
    if ((text[i] != U'E' && text[i] != U'e') || text[i + 1] != U'd') continue;
    const std::u32string_view rest = text.substr(i + 2);
    if (word_starts && rest.starts_with(U's') && word_ends_at(i + 3)) return true;
    if (word_starts && rest.starts_with(U"itor")) {
      std::size_t j = i + 6;
      if (j < n && text[j] == U's') ++j;
      if (word_ends_at(j)) return true;
    }
    if (i > 0 && text[i - 1] == U'(') {
      std::size_t j = i + 2;
      if (j < n && text[j] == U's') ++j;
      if (j < n && text[j] == U'.') ++j;
      if (j < n && text[j] == U')') return true;
    }
    if (rest.starts_with(U".,")) {
      std::size_t j = i;
      while (j > 0 && unicode::is_space(text[j - 1])) --j;
      if (j > 0 && text[j - 1] == U',') return true;
    }
  }
  return false;
}

// Two words of three or more letters in a row: running text, not the labels
// and numbers that follow a volume («issue 3», «Suppl 1», «no. 2»).
bool holds_two_words(std::u32string_view text) {
  std::size_t in_a_row = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && unicode::is_space(text[i])) ++i;
    std::size_t j = i, letters = 0;
    while (j < text.size() && !unicode::is_space(text[j])) letters += unicode::is_alpha(text[j++]);
    if (j == i) break;
    const std::u32string_view word = text.substr(i, j - i);
    const bool label = word.starts_with(U"iss") || word.starts_with(U"Iss") ||
                       word.starts_with(U"suppl") || word.starts_with(U"Suppl");
    // A word of letters only, but for a closing point or comma.
    const std::size_t closing = word.back() == U'.' || word.back() == U',';
    const bool running_word = letters >= 3 && letters + closing == word.size() && !label;
    in_a_row = running_word ? in_a_row + 1 : 0;
    if (in_a_row == 2) return true;
    i = j;
  }
  return false;
}

// A volume's label («vol.», «Vol.») after the punctuation that follows a
// journal name: where it begins, and where the number after it begins.
struct VolumeLabel {
  std::size_t start, number;
};

std::optional<VolumeLabel> volume_label(std::u32string_view after) {
  std::size_t p = 0;
  while (p < after.size() && (unicode::is_space(after[p]) || after[p] == U',')) ++p;
  const std::u32string_view rest = after.substr(p);
  if (!(rest.starts_with(U"vol.") || rest.starts_with(U"Vol."))) return std::nullopt;
  std::size_t number = p + 4;
  while (number < after.size() && unicode::is_space(after[number])) ++number;
  if (number == after.size() || !unicode::is_digit(after[number])) return std::nullopt;
  return VolumeLabel{p, number};
}

}  // namespace

std::optional<JournalPlacement> place_journal(const PositionedString& article,
                                              const JournalFinder& finder, bool pages_follow) {
  const std::u32string_view text = article.content();
  // No journal name with its volume is longer than this: a name that stands
  // last begins near the end, and the places before need no look.
  constexpr std::size_t kLongestJournalPart = 400;
  const std::size_t first =
      text.size() > kLongestJournalPart ? text.size() - kLongestJournalPart : 0;
  // A name followed by neither pages nor the start of a sentence needs a
  // volume after it, and a volume has digits: where none follow, the list is
  // not asked.
  std::size_t digits_end = text.size();
  if (!pages_follow)
    while (digits_end > 0 && !unicode::is_digit(text[digits_end - 1])) --digits_end;
  for (std::size_t p = first; p < text.size(); ++p) {
    // A journal part begins after white space: the places that follow a
    // printable ASCII character (most places) are passed over.
    if (p > 0) p = block_scan::skip_printable_ascii(text, p - 1) + 1;
    if (p >= text.size()) break;
    if (!may_begin_journal_part(text, p)) continue;
    if (!pages_follow && p >= digits_end && !opens_sentence(text, p)) continue;
    const auto span = finder.journal_span_at(text, p);
    // «ISSN:»: a label that lists carry as a name; no journal's name ends so.
    if (!span || text[span->stop - 1] == U':') continue;
    const auto je = static_cast<long long>(span->stop);
    const PositionedString after = article.from(je).strip();
    std::optional<Match> volume;
    PositionedString volume_text = after;
    std::optional<VolumeLabel> label;
    if (has_word_char(after.content())) {
      // Only a volume may follow the name, after punctuation at most, or after
      // its label («J. Zool., vol. 12, no. 3»), which stays as written.
      volume = patterns::volume_at_first_word(after.content());
      // «Science (84: 2188)»: a bracket opened before the volume would lose its
      // partner when the separator is rewritten.
      if (volume && after.content().substr(0, volume->start()).find_first_of(U"([") !=
                        std::u32string_view::npos)
        continue;
      if (!volume) {
        label = volume_label(after.content());
        if (!label) continue;
        volume_text = after.from(static_cast<long long>(label->number));
        volume = patterns::volume_at_first_word(volume_text.content());
        if (!volume || volume->start() > 0) continue;
      }
      // «Commentary 2: Acknowledging responsibility»: words after the volume
      // are the rest of a title.
      if (holds_two_words(volume_text.content().substr(volume->end()))) continue;
    }
    if (!volume && !pages_follow && !opens_sentence(text, p)) continue;
    // «Spectral Graph Theory. American Mathematical Society, 1997.»: a body
    // named with neither a volume nor pages after it publishes a book.
    if (!volume && !pages_follow &&
        names_a_body(text.substr(span->start, span->stop - span->start)))
      continue;
    const PositionedString head = article.upto(static_cast<long long>(p));
    if (names_editors(head.content())) return std::nullopt;
    const auto sep = static_cast<long long>(trailing_non_word_start(head.content()));
    // The name's forms are read only for the place that is kept.
    const auto hit = finder.journal_at(text, p);
    JournalPlacement placed{
        JournalField{Journal{hit->names},
                     Span{article.start() + hit->span.start, article.start() + hit->span.stop}},
        head.from(sep).get_slice(), std::nullopt, std::nullopt, head.upto(sep).strip()};
    if (volume) {
      // The separator ends where the label begins.
      const std::size_t separator_end =
          label ? after.start() + label->start : volume_text.start() + volume->start();
      placed.volume_separator = Span{after.start(), separator_end};
      std::optional<std::u32string> issue;
      if (auto i = volume->named(U"issue")) issue = std::u32string(*i);
      placed.volume = VolumeField{std::u32string(volume->named(U"vol").value_or(U"")), issue,
                                  volume_text.match_position(*volume)};
    }
    return placed;
  }
  return std::nullopt;
}

}  // namespace bramblet
