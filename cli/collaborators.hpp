// The journal list and the DOI lookup that a run hands to its driver.
#pragma once

#include <functional>
#include <memory>

#include "arguments.hpp"
#include "options/options_dict.hpp"
#include "ports/doi_lookup.hpp"
#include "ports/journal_finder.hpp"

namespace bramblet::cli {

// --journals PATH is always loaded (a missing file is a UsageError); without
// it the shipped list is loaded when journal names are converted, and a
// missing shipped list gives a warning and no list. Throws JournalListError
// for a list that cannot be used.
std::unique_ptr<JournalFinder> load_journals(const Arguments& args, const OptionsDict& options);

// The Crossref client when the run looks up DOIs (looks_up_dois), nothing
// otherwise. Reads the start-up settings (throws CrossrefError when
// config.json cannot be read) and warns when warns_of_missing_email says so.
// The contact address is --email, else BRAMBLET_EMAIL, else the file beside
// the program; answers are cached unless --no-cache.
// A lookup under way is abandoned once `stop_requested` says so.
std::unique_ptr<DoiLookup> make_doi_lookup(const Arguments& args, const OptionsDict& options,
                                           std::function<bool()> stop_requested);

}  // namespace bramblet::cli
