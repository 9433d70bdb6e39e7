// The parts listing: for every item of a plain-text list, one JSON object on
// one line that shows how the line was read. Users check a reading with it,
// and the accuracy benchmark compares it with hand-tagged parts.
//
//   not a reference: {"line":7,"text":"...","reference":null}
//   a reference:     {"line":3,"text":"...","style":"author-year","reference":{
//                     "numbering":{"span":[a,b]},
//                     "authors":{"span":[a,b],"names":[{"surname":"..","initials":"..",
//                                "span":[a,b]}],"et_al":false},
//                     "year":{"span":[a,b],"value":"2001"}, "article":{"span":[a,b]},
//                     "journal":{"span":[a,b],"full":"..","abbreviation":".."},
//                     "volume":{"span":[a,b],"value":"12","issue":"3"},
//                     "pages":{"span":[a,b],"first":"1","last":"5"}, "doi":{"span":[a,b]}},
//                     "attached_doi":{"line":4,"text":"doi:..."}}
//
// "text" is the prepared line; spans count code points of it, end exclusive.
// Absent parts are left out. A DOI-only line attached to the reference is
// shown as "attached_doi" (its span would lie outside "text", so "doi" is then
// left out). "abbreviation" is the list's abbreviation without periods.
#pragma once

#include <istream>
#include <string>

#include "ports/journal_finder.hpp"
#include "references/drivers.hpp"
#include "references/plain_list.hpp"

namespace bramblet {

// One item as a JSON object in UTF-8, without a line end; the journal list is
// the one the item was read with.
std::string parts_json(const LocatedItem& item, const JournalFinder* matcher);

// Reads a plain-text list as the other runs do and writes one JSON line per item.
void list_parts(std::istream& input, OutputTarget output, const JournalFinder* matcher,
                RunControl* control = nullptr);

}  // namespace bramblet
