// Rewriting a parsed reference in place, part by part from right to left,
// through the spans of its unchanged text.
#pragma once

#include <string>

#include "html/inline_markup.hpp"
#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "references/reference.hpp"

namespace bramblet {

// The reference rewritten under the options, without a line end. With a tag
// record (an entry of an HTML list) the result is HTML: the entry's text is
// escaped exactly once and tags are written as they are. `doi` serves DOI
// retrieval; without it no DOI is looked up.
std::u32string format_reference(const Reference& reference, const OptionsDict& options,
                                const ExtractedTags* tags = nullptr, DoiLookup* doi = nullptr);

}  // namespace bramblet
