#include "references/readers.hpp"

#include <array>

#include "references/journal_place.hpp"
#include "references/parser.hpp"
#include "references/plausibility.hpp"
#include "references/reading_steps.hpp"
#include "references/style_readers.hpp"
#include "support/diagnostics.hpp"
#include "text/regex.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet {

void set_journal(Reference& ref, const JournalPlacement& placed) {
  ref.journal_separator = placed.separator;
  ref.journal = placed.journal;
  ref.volume_separator = placed.volume_separator;
  ref.volume = placed.volume;
}

std::optional<Reading> read_author_year(LineContext& c) {
  const auto& [rest, doi] = c.without_doi;
  auto numbered = cut_numbering(rest);
  auto cut = cut_author_year(numbered.rest);
  if (!cut || !(has_letter(cut->authors.content()) || is_author_rule(cut->authors.content())))
    return std::nullopt;
  // Surnames in capitals («BEDDI H. (2008)») are read only where the rest of
  // the line shows the case of ordinary text: a line all in capitals could
  // be anything.
  if (!has_lower(cut->authors.content()) && !has_lower(cut->article.content())) return std::nullopt;
  // With the year at the end, the title follows the authors directly; only a
  // year between the authors and the title shows where a body's name ends.
  const bool title_follows_authors = cut->year.position == YearPosition::Terminal;
  if (title_follows_authors &&
      (!reads_as_name_list(cut->authors.content()) ||
       surname_follows_initials(cut->authors.content(), cut->article.content()) ||
       continues_name_list(cut->article.content())))
    return std::nullopt;
  // The cheapest checks first: the journal is looked for only behind what
  // reads as authors.
  bool ran_out = false;
  auto list =
      title_follows_authors
          ? read_name_list(cut->authors, cut->article.content(), &ran_out)
          : read_names_or_organisation(cut->authors, c.line.substr(cut->authors.end()), &ran_out);
  if (!list) {
    if (ran_out) c.names_ran_out = std::u32string(cut->authors.content());
    return std::nullopt;
  }
  Reference ref;
  ref.unparsed = std::u32string(c.line);
  ref.doi = doi;
  ref.numbering = numbered.numbering;
  ref.year = cut->year;
  auto [article, pages] = cut_page_range(cut->article);
  ref.page_range = pages;
  if (c.journals) {
    if (auto placed = place_journal(article, *c.journals, pages.has_value())) {
      set_journal(ref, *placed);
      article = placed->title;
    }
  }
  ref.authors = AuthorsField{std::move(*list), cut->authors.get_slice(),
                             written_conjunction(cut->authors.content())};
  ref.article = article.get_slice();
  return Reading{std::move(ref), "author-year"};
}

namespace {

// Tried in this order; the first plausible reading wins.
constexpr std::array<std::optional<Reading> (*)(LineContext&), 2> kReaders = {
    read_author_year,
    read_late_year,
};

}  // namespace

std::optional<Reading> read_reference(std::u32string_view line, const JournalFinder* journals) {
  // Every pattern below runs on a piece of this line: check it once.
  std::optional<ValidTextScope> valid;
  if (is_valid_utf32(line)) valid.emplace();
  const PositionedString whole(std::u32string(line), 0, line.size());
  try {
    // Every reader reads the line without its DOI.
    LineContext c{whole.content(), whole, journals, cut_doi(whole), std::nullopt};
    for (auto reader : kReaders)
      if (auto reading = reader(c)) return reading;
    if (c.names_ran_out)
      diagnostic_stream() << "Unexpected name:\n " << to_utf8(*c.names_ran_out) << '\n';
  } catch (const RegexError&) {
    // The pattern engine gave up on this line (a pathological input): the
    // line is passed through unchanged rather than cut on a guess.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace bramblet
