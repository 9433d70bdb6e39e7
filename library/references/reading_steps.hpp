// The cuts that the readers of reference styles share. Each cut takes a piece
// of the line and gives pieces that keep their positions in the line, so a
// reader is a short sequence of named cuts and checks.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "references/author.hpp"
#include "references/reference.hpp"
#include "text/positioned_string.hpp"

namespace bramblet {

// The DOI or DOI link that ends the line: one token without white space.
// A link counts when "doi" occurs in it; an address before the DOI and text
// after it (a year, a note) are never part of the span.
std::pair<PositionedString, std::optional<Span>> cut_doi(const PositionedString& line);

struct NumberingCut {
  std::optional<Span> numbering;
  PositionedString rest;
};

// Digits, an optional period and the white space after them, at the very
// start, or the mark of a list item («• », «- »). A year with its period
// («2013. Title») is not a list number. The rest is stripped.
NumberingCut cut_numbering(const PositionedString& rest);

// List numbers of the numbered styles: «[12]», «(12)», «12.», «12)», «12-» or «12»,
// or the mark of a list item, and the white space after them. The rest is stripped.
NumberingCut cut_list_number(const PositionedString& rest);

struct YearCut {
  PositionedString authors;  // stripped
  PositionedString article;  // stripped
  YearField year;
};

// The year of an author-year reference: a year in parentheses at the end of
// the line, with the authors before the first run of three words; otherwise
// the first number, which stands between the authors and the title. Only a
// plausible year counts.
std::optional<YearCut> cut_author_year(const PositionedString& rest);

// An address or a DOI in the text («http», «www.», «doi:»). No page range
// stands after one: a DOI broken by white space holds numbers that read like
// pages («(84)90209-4», «CO;2-4»).
bool holds_link(std::u32string_view text);

// The page range at the end of the article text, and the article before it;
// none after an address or a DOI.
std::pair<PositionedString, std::optional<PageRangeField>> cut_page_range(
    const PositionedString& article);

// The authors of the authors text, when the text is a plausible list of names.
// Names in capitals («FOUQUET, A.») are read only where `rest`, the text
// after them, shows the case of ordinary text.
// `ran_out`, when given, is set when the author pieces ran out;
// `closed_by_full_stop` as for is_plausible_author_list.
std::optional<std::vector<Author>> read_name_list(const PositionedString& authors,
                                                  std::u32string_view rest, bool* ran_out = nullptr,
                                                  bool closed_by_full_stop = false);

}  // namespace bramblet
