#include "references/parser.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "ports/journal_finder.hpp"
#include "references/patterns.hpp"
#include "references/plausibility.hpp"
#include "references/readers.hpp"
#include "references/reference.hpp"
#include "support/diagnostics.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// "et al" stands for the et-al author only when nothing else in the piece is
// a letter or digit; «Smith J et al.» would otherwise lose Smith.
bool is_et_al_piece(std::u32string_view text) { return patterns::is_et_al_alone(text); }

bool contains_et_al(std::u32string_view text) { return text.find(U"et al") != text.npos; }

}  // namespace

std::pair<PositionedString, std::optional<Span>> parse_doi(const PositionedString& piece) {
  // Both forms of a DOI hold "doi"; most lines hold none, and the pattern's
  // word boundary is costly to test at every position.
  if (piece.content().find(U"doi") == std::u32string::npos) return {piece, std::nullopt};
  auto m = patterns::search_doi(piece.content());
  if (!m) return {piece, std::nullopt};
  return {piece.upto(static_cast<long long>(m->start())), piece.match_position(*m)};
}

namespace {

bool is_capitalised_word(std::u32string_view w) {
  if (w.size() < 2 || unicode::is_lower(w[0]) || !unicode::is_alpha(w[0])) return false;
  bool lower = false;
  for (char32_t c : w) {
    // Letters with their combining marks («Kähärä» written with U+0308), or
    // with accents beside them («Arbel´aez»).
    if (!unicode::is_letter_or_mark(c) && !unicode::is_spacing_accent(c) && c != U'-' &&
        c != U'\'' && c != U'\u2019')
      return false;
    lower = lower || unicode::is_lower(c);
  }
  return lower;
}

// «J.», «C», «J.-P.»: one or two capitals with periods or hyphens.
bool is_initial(std::u32string_view w) {
  std::size_t letters = 0;
  for (char32_t c : w) {
    if (unicode::is_alpha(c) && !unicode::is_lower(c))
      ++letters;
    else if (c != U'.' && c != U'-')
      return false;
  }
  return letters >= 1 && letters <= 2;
}

bool is_particle(std::u32string_view w) {
  static constexpr std::u32string_view kParticles[] = {U"van", U"von",   U"de", U"der", U"den",
                                                       U"del", U"della", U"di", U"da",  U"dos",
                                                       U"du",  U"le",    U"la", U"ten", U"ter"};
  if (w.empty()) return false;
  // The first letter compared in lower case.
  const char32_t first =
      w[0] < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(w[0]))) : w[0];
  for (auto particle : kParticles)
    if (w.size() == particle.size() && first == particle[0] && w.substr(1) == particle.substr(1))
      return true;
  return false;
}

// Calls on_word for each word parted by white space, until it returns false.
template <typename OnWord>
void for_each_word(std::u32string_view text, OnWord&& on_word) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && unicode::is_space(text[i])) ++i;
    std::size_t j = i;
    while (j < text.size() && !unicode::is_space(text[j])) ++j;
    if (j > i && !on_word(text.substr(i, j - i))) return;
    i = j;
  }
}

// The first words of a text, without a copy, and how many words it has.
struct FirstWords {
  static constexpr std::size_t kKept = 6;
  std::array<std::u32string_view, kKept> kept;
  std::size_t count = 0;
};

FirstWords first_words(std::u32string_view text) {
  FirstWords words;
  for_each_word(text, [&](std::u32string_view w) {
    if (words.count < FirstWords::kKept) words.kept[words.count] = w;
    ++words.count;
    return true;
  });
  return words;
}

// «ARNAUD», «BARRÓN CRUZ», «ASSMANN J.»: a word of three or more letters, all capitals.
bool holds_a_word_in_capitals(std::u32string_view text) {
  bool found = false;
  for_each_word(text, [&](std::u32string_view word) {
    std::size_t letters = 0;
    bool capitals = true;
    for (char32_t c : word) {
      capitals = capitals && !unicode::is_lower(c) && c != U'.';
      letters += unicode::is_alpha(c);
    }
    found = capitals && letters >= 3;
    return !found;
  });
  return found;
}

// «D.», «M. G.»: initials and nothing else.
bool only_initials(std::u32string_view given) {
  bool initials = !given.empty();
  for_each_word(given, [&](std::u32string_view w) {
    initials = is_initial(w);
    return initials;
  });
  return initials;
}

// «J. LI», «CHEN Y.G.»: a capital with a point, alone or before another.
bool holds_dotted_initial(std::u32string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (unicode::is_alpha(text[i]) && !unicode::is_lower(text[i]) && text[i + 1] == U'.' &&
        (i == 0 || !unicode::is_alpha(text[i - 1])))
      return true;
  return false;
}

// Initials only, or one given name: what follows a surname piece.
bool reads_as_initials(std::u32string_view text) {
  std::size_t words = 0;
  for_each_word(text, [&](std::u32string_view) { return ++words < 2; });
  return words <= 1 || only_initials(text);
}

// «Canadian Biosphere», «Mary Ann»: two given names or more, none an initial.
bool is_written_out(std::u32string_view given) {
  std::size_t words = 0;
  bool written_out = true;
  for_each_word(given, [&](std::u32string_view w) {
    ++words;
    written_out = is_capitalised_word(w);
    return written_out;
  });
  return written_out && words >= 2;
}

// «Hortensia D.»: a given name and initials, the given names of a surname
// written first.
bool reads_as_given_name_and_initials(std::u32string_view text) {
  std::size_t words = 0;
  bool given = true;
  for_each_word(text, [&](std::u32string_view w) {
    given = given && (words++ == 0 ? is_capitalised_word(w) : is_initial(w));
    return given;
  });
  return given && words >= 2;
}

bool is_others_mark(std::u32string_view piece) {
  return std::find(kOthersMarks.begin(), kOthersMarks.end(), piece) != kOthersMarks.end();
}

// Where such a mark closes a piece after a name («Zapf, Antje u.a.»), or the
// piece's length.
std::size_t others_mark_start(std::u32string_view piece) {
  // Every mark ends with a point.
  if (!piece.ends_with(U'.')) return piece.size();
  for (std::u32string_view mark : kOthersMarks)
    if (piece.size() > mark.size() && piece.ends_with(mark) &&
        unicode::is_space(piece[piece.size() - mark.size() - 1]))
      return piece.size() - mark.size();
  return piece.size();
}

// «and others», «a OTHERS»: the names left out of a long list.
bool names_the_others(std::u32string_view piece) {
  if (is_others_mark(piece)) return true;
  if (piece.ends_with(U'.')) piece.remove_suffix(1);
  return piece == U"others" || piece == U"Others" || piece == U"OTHERS";
}

// «Félix Guattari», «Ronald L Rivest.»: given names or initials, then the
// surname, in one piece that no initials follow. The first name of a list
// followed by a given name and initials is a surname of two words
// («Gutiérrez Posse, Hortensia D.»).
std::optional<Author> given_names_first(const PositionedString& piece, const PositionedString* next,
                                        bool first_name) {
  // «Robert D. Van Valin, Jr.»: a suffix after the piece is no initials of it.
  if (next &&
      (reads_as_initials(next->content()) ||
       (first_name && reads_as_given_name_and_initials(next->content()))) &&
      !names_the_others(next->content()) && !is_name_suffix(next->content()))
    return std::nullopt;
  const std::u32string_view text = piece.content();
  const FirstWords first = first_words(text);
  if (first.count < 2 || first.count > FirstWords::kKept) return std::nullopt;
  const std::span<const std::u32string_view> words(first.kept.data(), first.count);
  std::u32string_view last = words.back();
  if (last.ends_with(U'.') || last.ends_with(U':')) last.remove_suffix(1);
  if (!is_capitalised_word(last) ||
      !(is_capitalised_word(words.front()) || is_initial(words.front())))
    return std::nullopt;
  // Particles before the surname belong to it («Ludwig van Beethoven», «Gisèle De Meur»).
  std::size_t first_of_surname = words.size() - 1;
  while (first_of_surname > 1 && is_particle(words[first_of_surname - 1])) --first_of_surname;
  std::size_t initials = is_initial(words.front()) ? 1 : 0;
  for (std::size_t i = 1; i < first_of_surname; ++i) {
    if (!is_capitalised_word(words[i]) && !is_initial(words[i])) return std::nullopt;
    initials += is_initial(words[i]) ? 1 : 0;
  }
  // Four words at most besides the particles, or three besides the initials
  // too: «Frank HJ van den Hoogen», «Margret H. M. T. de Koning».
  const std::size_t named = first_of_surname + 1;
  if (named > 4 && named - initials > 3) return std::nullopt;
  // «De la Guerre»: particles alone are no given name; the piece is a surname.
  if (first_of_surname == 1 && is_particle(words[0])) return std::nullopt;
  const std::size_t s = static_cast<std::size_t>(words[first_of_surname].data() - text.data());
  const std::size_t e = static_cast<std::size_t>(last.data() - text.data()) + last.size();
  std::u32string_view given = text.substr(0, s);
  while (!given.empty() && unicode::is_space(given.back())) given.remove_suffix(1);
  return Author(Span{piece.start() + s, piece.start() + e}, std::u32string(text.substr(s, e - s)),
                std::u32string(given));
}

// «LORDON Frédéric», «KLAPISCH-ZUBER Christiane», «LE MÉE René»: a surname in
// capitals, then given names written out, as lists in French write them. The
// capitals hold three letters or more, and a vowel: «DS Reimer», «JRR
// Tolkien» are initials first.
std::optional<Author> surname_in_capitals_first(const PositionedString& piece) {
  const std::u32string_view text = piece.content();
  // Most pieces are turned away by their first two letters.
  if (text.size() < 4 || unicode::is_lower(text[0]) || unicode::is_lower(text[1]) ||
      !unicode::is_alpha(text[1]))
    return std::nullopt;
  const FirstWords first = first_words(text);
  if (first.count < 2 || first.count > FirstWords::kKept) return std::nullopt;
  std::size_t capitals = 0, letters = 0;
  bool vowel = false;
  for (; capitals < first.count; ++capitals) {
    const std::u32string_view w = first.kept[capitals];
    if (std::any_of(w.begin(), w.end(), unicode::is_lower) || w.ends_with(U'.')) break;
    for (char32_t c : w) {
      if (!unicode::is_letter_or_mark(c) && c != U'-' && c != U'\'' && c != U'\u2019')
        return std::nullopt;
      letters += unicode::is_alpha(c);
      vowel = vowel ||
              std::u32string_view(U"AEIOUYÀÁÂÄÉÈÊËÍÎÏÓÔÖÚÙÛÜ").find(c) != std::u32string_view::npos;
    }
  }
  if (capitals == 0 || capitals == first.count || letters < 3 || !vowel) return std::nullopt;
  bool written_out = false;
  for (std::size_t i = capitals; i < first.count; ++i) {
    std::u32string_view w = first.kept[i];
    if (i + 1 == first.count && w.size() > 2 && (w.ends_with(U'.') || w.ends_with(U':')))
      w.remove_suffix(1);
    const bool given = is_written_out_given_name(w);
    if (!given && !is_initial(w)) return std::nullopt;
    written_out = written_out || given;
  }
  if (!written_out) return std::nullopt;
  const std::size_t given_start =
      static_cast<std::size_t>(first.kept[capitals].data() - text.data());
  // «CONVEX Computer Corporation»: a body's name, not a person's.
  if (names_a_body(text.substr(given_start))) return std::nullopt;
  const std::u32string_view last_capitals = first.kept[capitals - 1];
  const std::size_t surname_end =
      static_cast<std::size_t>(last_capitals.data() - text.data()) + last_capitals.size();
  return Author(Span{piece.start(), piece.start() + surname_end},
                std::u32string(text.substr(0, surname_end)),
                std::u32string(text.substr(given_start)));
}

// A suffix as written, without the colon that may close the list after it.
std::u32string suffix_as_written(std::u32string_view word) {
  if (word.ends_with(U':')) word.remove_suffix(1);
  return std::u32string(word);
}

// «Cox Jr.», «Messick JM Jr», «D. T. Jr.»: a suffix as the last word of a
// piece belongs to the name the piece is part of, and is taken off the piece;
// returns it, or nothing. A Roman numeral is a suffix only after initials
// with points or where two words stay before it: in «Ahmed II» it is the
// initials.
std::u32string take_suffix(PositionedString& piece) {
  const std::u32string_view text = piece.content();
  // Every suffix ends with «r», «I» or «V», perhaps with a point or a colon:
  // most pieces are turned away by their last characters.
  std::size_t end = text.size();
  if (end > 0 && (text[end - 1] == U'.' || text[end - 1] == U':')) --end;
  if (end == 0 || (text[end - 1] != U'r' && text[end - 1] != U'I' && text[end - 1] != U'V'))
    return {};
  std::size_t word = text.size();
  while (word > 0 && !unicode::is_space(text[word - 1])) --word;
  const std::u32string_view last = text.substr(word);
  if (word == 0 || !is_name_suffix(last)) return {};
  PositionedString rest = piece.upto(word).strip();
  if (!is_junior_or_senior(last) && first_words(rest.content()).count < 2 &&
      !rest.content().ends_with(U'.'))
    return {};
  std::u32string suffix = suffix_as_written(last);
  piece = std::move(rest);
  return suffix;
}

// Capitals without points, perhaps joined by a hyphen («KL», «S-Y»).
bool is_pointless_initials(std::u32string_view given) {
  return !given.empty() && std::all_of(given.begin(), given.end(), [](char32_t c) {
    return c == U'-' || (unicode::is_alpha(c) && !unicode::is_lower(c));
  });
}

// «Smith JA, Wijnen KL.», «Tootell, Geoffrey MB.»: after initials of two
// capitals or more without points the point closes the list and is no part
// of the initials («KL. Wijnen» would be written otherwise). After one
// capital («Jones K.») it may be the initial's own, and stays.
bool closes_pointless_initials(std::u32string_view given) {
  if (given.size() < 3 || given.back() != U'.') return false;
  std::u32string_view initials = given.substr(0, given.size() - 1);
  if (const auto space = initials.find_last_of(U' '); space != std::u32string_view::npos)
    initials.remove_prefix(space + 1);
  return initials.size() >= 2 && is_pointless_initials(initials);
}

// Reads the authors from the pieces; nothing when the pieces run out. Running
// out is common on lines that are not references, so it is not an exception here.
std::optional<std::vector<Author>> read_authors(const std::vector<PositionedString>& read_pieces) {
  // «Zapf, Antje u.a.»: a mark of the others glued to the last name is a
  // piece of its own.
  std::vector<PositionedString> with_mark;
  if (read_pieces.size() > 1) {
    const PositionedString& last = read_pieces.back();
    const std::size_t mark = others_mark_start(last.content());
    if (mark < last.length()) {
      with_mark = read_pieces;
      with_mark.back() = last.upto(static_cast<long long>(mark)).strip();
      with_mark.push_back(last.from(static_cast<long long>(mark)));
    }
  }
  const std::vector<PositionedString>& pieces = with_mark.empty() ? read_pieces : with_mark;
  std::vector<Author> authors;
  authors.reserve(pieces.size());
  std::size_t next = 0;
  // «R. et al.» as the initials of the last author: the initials end where
  // «et al» begins, and the et-al author follows.
  bool et_al_after = false;
  auto initials_of = [&](std::u32string_view text) {
    const auto at = text.find(U"et al");
    if (at == text.npos) return std::u32string(text);
    et_al_after = true;
    return std::u32string(trim_end(text.substr(0, at)));
  };
  bool last_surname_first = false;  // the name read last was written surname first
  while (next < pieces.size()) {
    PositionedString p = pieces[next++];
    et_al_after = false;
    // «Smith, J. R., Jr.», «Beck, Jr., and»: a suffix of its own follows the name it belongs to.
    if (is_name_suffix(p.content()) && !authors.empty() && authors.back().suffix().empty() &&
        !authors.back().is_et_al() && !authors.back().is_mark()) {
      authors.back().set_suffix(suffix_as_written(p.content()));
      continue;
    }
    // «———.»: the authors of the line before, first in the list.
    if (authors.empty() && is_author_rule(p.content())) {
      const std::u32string_view text = p.content();
      const bool closed = text.back() == U'.' || text.back() == U',';
      const PositionedString dashes = p.upto(static_cast<long long>(text.size() - closed));
      authors.push_back(Author::mark(dashes.get_slice(), std::u32string(dashes.content())));
      continue;
    }
    // «Robertson, R., ... & Msangi, S.», «Reinke, C., … Elgin, S.»: names left
    // out of a long list, after the first.
    if (const std::size_t dots = ellipsis_length(p.content()); dots > 0 && !authors.empty()) {
      const PositionedString ellipsis = p.upto(static_cast<long long>(dots));
      authors.push_back(Author::mark(ellipsis.get_slice(), std::u32string(ellipsis.content())));
      p = p.from(static_cast<long long>(dots)).strip();
      if (p.length() == 0) continue;
    }
    // «Marc FELDMANN a OTHERS», «and others»: the names left out of a long
    // list, last, written as they stand.
    if (next == pieces.size() && !authors.empty() && names_the_others(p.content())) {
      authors.push_back(Author::mark(p.get_slice(), std::u32string(p.content())));
      continue;
    }
    if (contains_et_al(p.content())) {
      if (is_et_al_piece(p.content())) {
        authors.push_back(Author::et_al());
        continue;
      }
      // «Smith J et al.»: a name, then the et-al author.
      const auto at = p.content().find(U"et al");
      p = p.upto(static_cast<long long>(at)).strip();
      if (!has_alnum(p.content())) return std::nullopt;
      et_al_after = true;
    }
    std::u32string suffix = take_suffix(p);
    if (auto capitals_first = surname_in_capitals_first(p)) {
      last_surname_first = true;
      authors.push_back(std::move(*capitals_first));
      authors.back().set_suffix(std::move(suffix));
      if (et_al_after) authors.push_back(Author::et_al());
      continue;
    }
    if (auto given =
            given_names_first(p, next < pieces.size() ? &pieces[next] : nullptr, authors.empty())) {
      // «Potvin, D. & Canadian Biosphere Reserves»: after a name written
      // surname first with initials, three words or more given first, without
      // an initial, are a body or a title.
      if (last_surname_first && only_initials(authors.back().initials()) &&
          is_written_out(given->initials()))
        return std::nullopt;
      last_surname_first = false;
      authors.push_back(std::move(*given));
      authors.back().set_suffix(std::move(suffix));
      if (et_al_after) authors.push_back(Author::et_al());
      continue;
    }
    auto m = p.search(patterns::surname());
    if (!m) {
      // The piece is the initials; the next piece is the surname. A piece of
      // words in capitals is a surname written so («ARNAUD, S.»): that list
      // is read in its common form, or «S.» would become the surname.
      if (next == pieces.size() || holds_a_word_in_capitals(p.content())) return std::nullopt;
      PositionedString surname = pieces[next++];
      // «Y. LI, J. LI»: a piece with initials of its own is a name, not the
      // surname of the initials before it.
      if (contains_et_al(surname.content()) || holds_dotted_initial(surname.content()))
        return std::nullopt;
      if (suffix.empty()) suffix = take_suffix(surname);
      authors.emplace_back(surname.get_slice(), std::u32string(surname.content()),
                           std::u32string(p.content()));
    } else {
      const std::size_t s = m->start(), e = m->end();
      const std::u32string_view text = p.content();
      if (s == 0 && e == p.length()) {
        // The piece is the surname; the next piece holds the initials.
        // «Guerney, Jr., B. G.»: a suffix may stand between the two.
        if (next == pieces.size()) return std::nullopt;
        if (next + 1 < pieces.size() && is_name_suffix(pieces[next].content()))
          suffix = suffix_as_written(pieces[next++].content());
        PositionedString initials = pieces[next++];
        if (auto suffix_after = take_suffix(initials); !suffix_after.empty())
          suffix = std::move(suffix_after);
        authors.emplace_back(p.get_slice(), std::u32string(text), initials_of(initials.content()));
        last_surname_first = true;
      } else if (s == 0) {
        // «Smith J.»: the initials follow the surname and one separating character.
        // «MedvigyD», «d’ERRICO F.»: no separator; cutting one out would lose a letter.
        if (unicode::is_alnum(text[e])) return std::nullopt;
        // «Simmons Jr. GM»: a suffix between the surname and the initials.
        const std::size_t space = text.substr(0, e).find_last_of(U' ');
        if (suffix.empty() && space != std::u32string_view::npos &&
            is_junior_or_senior(text.substr(space + 1, e - space - 1))) {
          const std::size_t suffix_end = text[e] == U'.' ? e + 1 : e;
          suffix = std::u32string(text.substr(space + 1, suffix_end - space - 1));
          const std::size_t surname_end = trim_end(text.substr(0, space)).size();
          authors.emplace_back(Span{p.start(), p.start() + surname_end},
                               std::u32string(text.substr(0, surname_end)),
                               std::u32string(trim(text.substr(suffix_end))));
        } else {
          // «Bugnon (A.-L.)»: initials in brackets after the surname; a point
          // after the bracket closes the list.
          std::u32string_view initials = text.substr(std::min(e + 1, text.size()));
          if (initials.size() > 3 && initials.front() == U'(' && initials.ends_with(U")."))
            initials.remove_suffix(1);
          if (initials.size() > 2 && initials.front() == U'(' && initials.back() == U')')
            initials = initials.substr(1, initials.size() - 2);
          authors.emplace_back(p.match_position(*m), std::u32string(m->str()),
                               std::u32string(initials));
        }
        last_surname_first = true;
      } else {
        // «J. K. Smith»: nothing may follow the surname, or it would be lost;
        // «OConnor»: the character before it must not be a letter.
        if (has_alnum(text.substr(e)) || unicode::is_alnum(text[s - 1])) return std::nullopt;
        authors.emplace_back(p.match_position(*m), std::u32string(m->str()),
                             std::u32string(text.substr(0, s - 1)));
        last_surname_first = false;
      }
    }
    authors.back().set_suffix(std::move(suffix));
    if (et_al_after) authors.push_back(Author::et_al());
  }
  // «Giddens, Anthony. 1991.»: the point after a full given name closes the
  // list and is no part of the name; after an initial («Richard W.», «Th.») it
  // is the initial's own. A colon («Rubin D: Title») always closes the list.
  if (!authors.empty() && !authors.back().is_et_al() && !authors.back().is_mark()) {
    // «Charpak S.. Calcium», «Wolf, Eric R.. 1982»: of a doubled point, the
    // second closes the list.
    const std::u32string_view closed = authors.back().initials();
    if (closed.ends_with(U':') || (closed.ends_with(U"..") && !closed.ends_with(U"..."))) {
      const Author& last = authors.back();
      const std::u32string_view given = last.initials();
      authors.back() = Author(last.span(), last.surname(),
                              std::u32string(trim_end(given.substr(0, given.size() - 1))));
    }
    const Author& last = authors.back();
    const std::u32string_view given = last.initials();
    std::size_t word = given.size() > 1 ? given.size() - 1 : 0;
    while (word > 0 && unicode::is_alpha(given[word - 1])) --word;
    constexpr std::size_t kShortestGivenName = 4;
    if ((!given.empty() && given.back() == U'.' && given.size() - 1 - word >= kShortestGivenName &&
         std::any_of(given.begin() + static_cast<std::ptrdiff_t>(word), given.end(),
                     unicode::is_lower)) ||
        closes_pointless_initials(given))
      authors.back() =
          Author(last.span(), last.surname(), std::u32string(given.substr(0, given.size() - 1)));
  }
  return authors;
}

// «and» in the other languages that reference lists are written in, and
// «And» with a capital after a name («Blaser, Thomas M. And Christi»). A word
// of one letter joins names only after a comma, the point of initials or a
// surname in capitals («Felten, D. L., y Cohen, N.», «Maria GREENWALD a Li
// XIE»), since it also stands inside surnames («Ortega y Gasset», «Silva e
// Souza»). The name after it opens with a capital.
struct Conjunction {
  std::u32string_view separator;
  bool after_name_list_word;  // only after a comma, a point or capitals
};
constexpr std::array<Conjunction, 8> kConjunctions = {{{U" And ", true},
                                                       {U" et ", false},
                                                       {U" und ", false},
                                                       {U" og ", false},
                                                       {U" och ", false},
                                                       {U" y ", true},
                                                       {U" e ", true},
                                                       {U" a ", true}}};

bool ends_a_name_list_word(std::u32string_view before) {
  if (before.empty()) return false;
  if (before.back() == U',' || before.back() == U'.') return true;
  // «GREENWALD a», «Brian W a»: a surname in capitals, or an initial without
  // its point.
  const auto capital = [](char32_t c) { return unicode::is_alpha(c) && !unicode::is_lower(c); };
  return before.size() >= 2 && capital(before.back()) &&
         (capital(before[before.size() - 2]) || unicode::is_space(before[before.size() - 2]));
}

std::optional<std::u32string_view> conjunction_at(std::u32string_view text, std::size_t i) {
  // Most spaces are followed by none of the words' first letters.
  if (i + 1 >= text.size()) return std::nullopt;
  const char32_t first = text[i + 1];
  if (first != U'e' && first != U'u' && first != U'o' && first != U'y' && first != U'a' &&
      first != U'A')
    return std::nullopt;
  const auto rest = text.substr(i);
  for (const Conjunction& c : kConjunctions) {
    if (!rest.starts_with(c.separator) || rest.size() == c.separator.size()) continue;
    const char32_t next = rest[c.separator.size()];
    // «R RAU a et al.»: «and» may stand before «et al.» too.
    const bool before_et_al = rest.substr(c.separator.size()).starts_with(U"et al");
    if (!before_et_al && (!unicode::is_alpha(next) || unicode::is_lower(next))) continue;
    if (c.after_name_list_word && !ends_a_name_list_word(text.substr(0, i))) continue;
    return c.separator;
  }
  return std::nullopt;
}

// The separator before the last author and where it stands.
struct LastSeparatorAt {
  std::u32string_view text;
  std::size_t at = 0;
};

// Whether a capital letter stands at `i`.
bool capital_at(std::u32string_view text, std::size_t i) {
  return i < text.size() && unicode::is_alpha(text[i]) && !unicode::is_lower(text[i]);
}

// The separator before the last author: ", and ", " and ", " & ", «and» in
// another language, or ", ", the first of these that occurs anywhere in the
// text, found in one pass. Copied lists may lose the space on one side of
// «&» or «and» («Jin, R., &Walters, E.», «Frohman, M. A.and Cockcroft, S.»),
// which still part names where a capital follows.
std::optional<LastSeparatorAt> last_author_separator(std::u32string_view text) {
  constexpr std::u32string_view kCommaAnd = U", and ", kAnd = U" and ", kAmpersand = U" & ",
                                kComma = U", ", kGluedAmpersand = U" &", kGluedAnd = U"and ",
                                kGluedCommaAnd = U",and ";
  std::optional<std::size_t> and_at, ampersand_at, comma_at;
  std::optional<LastSeparatorAt> conjunction, glued_ampersand, glued_and;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every separator opens with a comma, a point or a space, which all come
    // before every letter: one test passes over most characters. The
    // character after it tells which it may be: most spaces stand before none.
    static_assert(U' ' < U'.' && U',' < U'.');
    if (text[i] > U'.') continue;
    const char32_t next = i + 1 < text.size() ? text[i + 1] : U'\0';
    if (text[i] == U',') {
      // «Shi, P. ,and Jeager, C. C.»: a comma that slid before the space.
      if (next == U'a' && text.substr(i).starts_with(kGluedCommaAnd))
        return LastSeparatorAt{kGluedCommaAnd, i};
      if (next != U' ') continue;
      const auto rest = text.substr(i);
      if (rest.starts_with(kCommaAnd)) return LastSeparatorAt{kCommaAnd, i};
      if (!comma_at) comma_at = i;
    } else if (text[i] == U'.') {
      if (!glued_and && next == U'a' && text.substr(i + 1).starts_with(kGluedAnd) &&
          capital_at(text, i + 1 + kGluedAnd.size()))
        glued_and = LastSeparatorAt{kGluedAnd, i + 1};
    } else if (text[i] == U' ') {
      const auto rest = text.substr(i);
      if (!and_at && next == U'a' && rest.starts_with(kAnd)) and_at = i;
      if (!ampersand_at && next == U'&' && rest.starts_with(kAmpersand)) ampersand_at = i;
      if (!glued_ampersand && next == U'&' && capital_at(text, i + 2))
        glued_ampersand = LastSeparatorAt{kGluedAmpersand, i};
      if (!conjunction)
        if (auto word = conjunction_at(text, i)) conjunction = LastSeparatorAt{*word, i};
    }
  }
  if (and_at) return LastSeparatorAt{kAnd, *and_at};
  if (ampersand_at) return LastSeparatorAt{kAmpersand, *ampersand_at};
  if (glued_ampersand) return glued_ampersand;
  if (glued_and) return glued_and;
  if (conjunction) return conjunction;
  if (comma_at) return LastSeparatorAt{kComma, *comma_at};
  return std::nullopt;
}

// «Liu SM Zhong J Zhao XJ.»: Vancouver names parted by white space alone, each
// a surname and capital initials; the pieces are cut before each surname.
std::optional<std::vector<PositionedString>> names_parted_by_spaces(
    const PositionedString& authors) {
  static const Regex list(
      U"(?:\\p{Lu}[\\p{Ll}'’\\-]+\\s\\p{Lu}{1,3}\\s){2,}\\p{Lu}[\\p{Ll}'’\\-]+\\s\\p{Lu}{1,3}\\.?");
  static const Regex space_before_surname(U"(?<=\\p{Lu})\\s(?=\\p{Lu}\\p{Ll})");
  const std::u32string_view text = authors.content();
  // Nearly every list holds a comma or a semicolon, which this form never does.
  if (text.find_first_of(U",;") != text.npos || !list.fullmatch(text)) return std::nullopt;
  std::vector<PositionedString> pieces;
  std::size_t from = 0;
  for (const Match& m : space_before_surname.find_all(text)) {
    pieces.push_back(authors.slice(from, m.start()));
    from = m.end();
  }
  pieces.push_back(authors.from(from));
  return pieces;
}

// The pieces of the list; the separator before the last author is looked for
// in `written`, the list as written, when `authors` has been put in common form.
std::vector<PositionedString> author_pieces(const PositionedString& authors,
                                            std::u32string_view written) {
  if (auto pieces = names_parted_by_spaces(authors)) return std::move(*pieces);
  const std::size_t n = authors.length();
  std::array<PositionedString, 2> parts{authors, authors.slice(n, n)};
  if (auto separator = last_author_separator(written))
    parts = {authors.upto(separator->at), authors.from(separator->at + separator->text.size())};
  std::vector<PositionedString> pieces;
  pieces.reserve(8);
  // Commas part the names; «Miller, D. M.; Turner, P.»: semicolons too.
  for (const auto* part : {&parts[0], &parts[1]}) {
    const std::u32string_view text = part->content();
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != U',' && text[i] != U';') continue;
      if (i > from) pieces.push_back(part->slice(from, i).strip());
      from = i + 1;
    }
  }
  return pieces;
}

}  // namespace

std::vector<Author> extract_author(std::vector<PositionedString>& pieces) {
  auto authors = read_authors(pieces);
  pieces.clear();
  if (!authors) throw AuthorsRunOut();
  return std::move(*authors);
}

namespace {

bool is_name_joiner(char32_t c) { return c == U'-' || c == U'\'' || c == U'\u2019'; }

// A word of three or more letters, none of them lower-case: «BEDDI», «D’SOUZA»;
// `on_word` is called for each of its parts.
template <typename OnWord>
void for_each_word_in_capitals(std::u32string_view text, OnWord&& on_word) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!unicode::is_alpha(text[i])) {
      ++i;
      continue;
    }
    // «EL-BEHI», «D’SOUZA»: parts in capitals joined by a hyphen or an
    // apostrophe make one word, each part with its own capital; «d'ERRICO»
    // has one part in capitals.
    const auto part_end = [&](std::size_t from) {
      while (from < text.size() && unicode::is_alpha(text[from])) ++from;
      return from;
    };
    const auto in_capitals = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to; ++k)
        if (unicode::is_lower(text[k])) return false;
      return true;
    };
    std::size_t j = part_end(i);
    if (!in_capitals(i, j)) {
      i = j;
      continue;
    }
    std::size_t letters = j - i;
    while (j + 1 < text.size() && is_name_joiner(text[j]) && unicode::is_alpha(text[j + 1])) {
      const std::size_t next_end = part_end(j + 1);
      if (!in_capitals(j + 1, next_end)) break;
      letters += next_end - (j + 1);
      j = next_end;
    }
    if (letters >= 3)
      for (std::size_t part = i; part < j; part = part_end(part) + 1) on_word(part, part_end(part));
    i = j;
  }
}

std::u32string without_spaces(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text)
    if (!unicode::is_space(c)) out.push_back(c);
  return out;
}

// The authors text as the list reader expects it, with the same length so that
// every position stays: surnames in capitals («BEDDI H.», «GENOVESE, Mark C.»)
// as capitalised words; names parted by a point («Keri, S. Kiss, I.») parted by
// a semicolon.
std::u32string in_common_form(std::u32string_view original) {
  std::u32string text(original);
  bool surnames_in_capitals = false;
  for_each_word_in_capitals(original, [&](std::size_t from, std::size_t to) {
    surnames_in_capitals = true;
    for (std::size_t k = from + 1; k < to; ++k) text[k] = unicode::to_lower(text[k]);
  });
  // «Ben AW DE JONG»: a particle of two capitals before a surname in capitals.
  static const Regex short_particle(U"(?<![\\p{L}\\p{M}])(?:DE|DA|DI|DU|LE|LA)(?=\\s\\p{Lu}{3})");
  for (const Match& m : short_particle.find_all(original))
    text[m.start() + 1] = unicode::to_lower(text[m.start() + 1]);
  static const Regex point_between_names(
      U"(?<=\\p{Lu}\\.)\\s(?=\\p{Lu}[\\p{L}\\p{M}'\u2019\\-]*\\p{Ll}[\\p{L}\\p{M}'\u2019\\-]*,)");
  for (const Match& m : point_between_names.find_all(original)) text[m.start()] = U';';
  // «ABBADI, Kamel. FUMERON, Véronique.»: the point after a given name, before
  // a surname in capitals and its comma, parts two names.
  static const Regex point_before_capitals_surname(
      U"(?<=\\p{Ll})\\.(?=\\s\\p{Lu}{2}[\\p{Lu}\\p{M}'’\\-]*,\\s\\p{Lu}\\p{Ll})");
  for (const Match& m : point_before_capitals_surname.find_all(original)) text[m.start()] = U';';
  // Two capitals after a given name or an initial and before a comma
  // («Zhaoxia LI,», «Y. LI,»), or first before a given name or initials
  // («HE, Ying», «YE W.M.»): in a list that writes surnames in capitals, these
  // are a short surname, not initials. Elsewhere they are initials («Uysal
  // IÖ,»).
  if (!surnames_in_capitals) return text;
  static const Regex short_surname(
      U"(?<=\\p{Ll}\\s|\\p{Lu}\\.\\s)\\p{Lu}\\p{Lu}(?=,|$)|^\\p{Lu}\\p{Lu}(?=,\\s\\p{Lu}\\p{Ll})|"
      U"(?:^|(?<=,\\s))\\p{Lu}\\p{Lu}(?=\\s\\p{Lu}\\.)");
  for (const Match& m : short_surname.find_all(original))
    text[m.start() + 1] = unicode::to_lower(text[m.start() + 1]);
  return text;
}

// A list the reader cannot read as written, read in its common form. The
// surnames keep their letters as written, and the initials must come out as
// written, or the reading is not taken.
std::optional<std::vector<Author>> read_authors_in_common_form(const PositionedString& authors) {
  const std::u32string_view original = authors.content();
  std::u32string common = in_common_form(original);
  if (common == original) return std::nullopt;
  auto list = read_authors(
      author_pieces(PositionedString(std::move(common), authors.start(), authors.end()), original));
  if (!list) return std::nullopt;
  const std::u32string original_letters = without_spaces(original);
  std::vector<Author> restored;
  restored.reserve(list->size());
  for (const Author& a : *list) {
    if (a.is_et_al()) {
      restored.push_back(a);
      continue;
    }
    if (original_letters.find(without_spaces(a.initials())) == std::u32string::npos)
      return std::nullopt;
    const Span span = a.span();
    std::u32string written(original.substr(span.start - authors.start(), span.stop - span.start));
    if (a.is_mark()) {
      restored.push_back(Author::mark(span, std::move(written)));
      continue;
    }
    restored.emplace_back(span, std::move(written), a.initials());
    restored.back().set_suffix(a.suffix());
  }
  return restored;
}

}  // namespace

std::vector<Author> parse_authors(const PositionedString& authors) {
  auto pieces = author_pieces(authors, authors.content());
  if (auto authors_read = read_authors(pieces)) return std::move(*authors_read);
  if (auto in_common_form = read_authors_in_common_form(authors)) return std::move(*in_common_form);
  throw AuthorsRunOut();
}

std::u32string written_conjunction(std::u32string_view authors) {
  const auto separator = last_author_separator(authors);
  if (!separator) return {};
  for (const Conjunction& c : kConjunctions)
    if (separator->text == c.separator) return std::u32string(trim(c.separator));
  return {};
}

std::optional<std::vector<Author>> try_parse_authors(const PositionedString& authors) {
  if (auto authors_read = read_authors(author_pieces(authors, authors.content())))
    return authors_read;
  return read_authors_in_common_form(authors);
}

namespace {

// How the year after the authors stands: in brackets, or closed as a date
// is, by a point or a comma («2014.», «1991,»); a colon after it makes
// «Blume 1957:» the label of the reference that follows.
struct YearAfterAuthors {
  bool in_brackets = false;
  bool closed = false;
};

YearAfterAuthors year_after_authors(std::u32string_view after) {
  std::size_t i = 0;
  while (i < after.size() && unicode::is_space(after[i])) ++i;
  if (i < after.size() && after[i] == U'(') return {true, true};
  while (i < after.size() && unicode::is_alnum(after[i])) ++i;
  return {false, i < after.size() && (after[i] == U'.' || after[i] == U',')};
}

// «(1998, August/September)», «(1995, March)»: a year and the month of an
// issue in brackets.
bool dates_an_issue(std::u32string_view after) {
  std::size_t i = 0;
  while (i < after.size() && unicode::is_space(after[i])) ++i;
  if (i == after.size() || after[i] != U'(') return false;
  std::size_t digits = 0;
  for (++i; i < after.size() && unicode::is_digit(after[i]); ++i) ++digits;
  if (digits != 4) return false;
  if (i < after.size() && unicode::is_lower(after[i])) ++i;  // «1996a»
  if (i == after.size() || after[i] != U',') return false;
  for (++i; i < after.size() && unicode::is_space(after[i]);) ++i;
  return i < after.size() && unicode::is_alpha(after[i]);
}

}  // namespace

std::optional<std::vector<Author>> read_names_or_organisation(const PositionedString& authors,
                                                              std::u32string_view after,
                                                              bool* ran_out) {
  const std::u32string_view text = authors.content();
  const YearAfterAuthors year = year_after_authors(after);
  // «End of an era. (1998, August/September).»: a title in sentence case
  // before the date of a magazine's issue stands where the authors would.
  const bool body = reads_as_organisation(text, year.in_brackets) &&
                    !(dates_an_issue(after) && reads_as_title(text));
  if (reads_as_name_list(text) && !(body && names_a_body(text))) {
    auto list = try_parse_authors(authors);
    if (!list && ran_out) *ran_out = true;
    if (list && is_plausible_author_list(*list, authors)) return list;
  }
  if (!body) {
    // «ACI (2006).», «UNHCR, 2014.», «Plato 1999.»: one word alone before the
    // year is written as it stands; a comma or the point after a lower-case
    // letter closes it.
    if (!year.closed || !reads_as_one_word_author(text)) return std::nullopt;
    const bool closed = text.back() == U',' || (text.back() == U'.' && text.size() > 1 &&
                                                unicode::is_lower(text[text.size() - 2]));
    const PositionedString name = closed ? authors.upto(-1) : authors;
    return std::vector<Author>{
        Author::organisation(name.get_slice(), std::u32string(name.content()))};
  }
  // The point that closes the name is not part of it.
  const PositionedString name = text.back() == U'.' ? authors.upto(-1) : authors;
  return std::vector<Author>{
      Author::organisation(name.get_slice(), std::u32string(name.content()))};
}

std::optional<Reference> Reference::parse(std::u32string_view line, const JournalFinder* matcher) {
  auto reading = read_reference(line, matcher);
  if (!reading) return std::nullopt;
  return std::move(reading->reference);
}

}  // namespace bramblet
