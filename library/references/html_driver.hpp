// Processing the entries of an HTML reference list: each entry's tags are
// removed and recorded, its plain text is parsed, and a reference is
// formatted with its tags; an entry that is not a reference is kept as read.
#pragma once

#include "html/html_list.hpp"
#include "html/lazy_sequence.hpp"
#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "ports/journal_finder.hpp"
#include "support/run_control.hpp"

namespace bramblet {

// The entries of `list` processed one at a time, in order, as they are read;
// the decoration of each entry is carried over. An entry that is not a
// reference gets the content "*" followed by its content exactly as read.
// The list, the options, the matcher and the lookup must outlive the sequence.
LazySequence<ListEntry> processed_references(HTMLList& list, const OptionsDict& options,
                                             const JournalFinder* matcher, DoiLookup* doi,
                                             RunControl* control = nullptr);

}  // namespace bramblet
