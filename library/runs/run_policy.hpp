// What a run decides before it reads its input: whether it may run at all,
// what it warns about, and which collaborators it sets up. The desktop
// program and bramblet-cli both ask here, so that they decide alike.
#pragma once

#include <optional>
#include <string_view>

#include "options/options_dict.hpp"
#include "ports/journal_finder.hpp"
#include "runs/run_kind.hpp"

namespace bramblet {

// Why a run of this kind cannot work under these options (a user text), or
// nothing. The bracketed form and the parts listing are plain-text only.
std::optional<std::string_view> refusal(RunKind kind, const OptionsDict& options);

// Whether to warn that a plain-text run reads a file named like an HTML file.
// `input_path` is empty for standard input. Step 2 reads its own step-1
// result, so it never warns.
bool warns_of_html_extension(RunKind kind, const OptionsDict& options, std::string_view input_path);

// Whether the run needs the journal list loaded first: it converts journal
// names and no list is at hand. A list once loaded serves every later run
// of the same program, whatever its options. The desktop program's step 2
// never loads one: it uses the list an earlier run left.
bool needs_journal_list(const OptionsDict& options, const JournalFinder* at_hand);

// Whether the run sets up DOI lookups: it formats (one step or step 2), DOIs
// are not removed, and retrieval is on. Removal wins over retrieval, so no
// lookup is set up while DOIs are removed.
bool looks_up_dois(RunKind kind, const OptionsDict& options);

// Whether to warn that no contact e-mail is configured: the run is one of the
// two that start from the user's list ("Run", "Run step 1") and retrieval is
// on. The warning goes with the command, not with the lookups: step 1, which
// looks up nothing, warns ahead of the step 2 that will; step 2 does not warn
// again; and the warning comes also while DOIs are removed.
bool warns_of_missing_email(RunKind kind, const OptionsDict& options, bool email_configured);

}  // namespace bramblet
