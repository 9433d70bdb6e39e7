// The readers of the citation styles, one per style, all of one shape: the
// line in, a plausible reading or nothing out. readers.cpp tries them in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ports/journal_finder.hpp"
#include "references/journal_place.hpp"
#include "references/readers.hpp"
#include "references/reference.hpp"
#include "text/positioned_string.hpp"

namespace bramblet {

struct LineContext {
  std::u32string_view line;
  PositionedString whole;
  const JournalFinder* journals;
  // The line cut before its DOI (cut_doi of `whole`), and the DOI's span.
  std::pair<PositionedString, std::optional<Span>> without_doi;
  // Set when the author-year reading found a list of names whose pieces ran
  // out; reported when no reader reads the line.
  std::optional<std::u32string> names_ran_out;
};

// «Smith, J. (2001). Title. J Zool, 12: 1-5.», «Smith J. Title. J Zool 12:
// 1-5 (2001).»: the year after the authors or in parentheses at the end.
std::optional<Reading> read_author_year(LineContext& c);

// Vancouver, ACS and numbered lists: the author list in one of the forms of
// name_lists.hpp, the year after the title (late_year_reader.cpp).
std::optional<Reading> read_late_year(LineContext& c);

// Records the journal, its separator and the volume of a placement.
void set_journal(Reference& ref, const JournalPlacement& placed);

}  // namespace bramblet
