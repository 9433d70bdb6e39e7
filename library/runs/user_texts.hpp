// The messages a run shows its user. The desktop program and bramblet-cli
// both take them from here; users and their scripts know them word for word,
// so they stay exactly as written, "isnot" included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runs/guarded_lookup.hpp"

namespace bramblet::user_texts {

// Step 1 with "HTML format" on.
inline constexpr std::string_view kHtmlTwoStepRefusal =
    "Two step transformation isnot yet supported for HTML format";
// The parts listing with "HTML format" on; it names the command-line option
// because only bramblet-cli offers the listing.
inline constexpr std::string_view kHtmlPartsRefusal = "--parts reads plain-text lists only";

// A plain-text run over a file named like an HTML file.
inline constexpr std::string_view kHtmlExtensionWarning =
    "Input might be html file. Consider enabling \"HTML format\" option.";

// A DOI lookup without a contact address, and where the user gives one: in
// the desktop program's Preferences, or on bramblet-cli's command line.
inline constexpr std::string_view kEmailInPreferences =
    "Please enter your address in Preferences; it is sent with each DOI lookup.";
inline constexpr std::string_view kEmailOnCommandLine =
    "Please give it with --email ADDRESS or in the environment variable BRAMBLET_EMAIL.";
std::string missing_email_warning(std::string_view where_to_give_it);

// A step-2 input that step 1 did not write: what went wrong, then the hint.
// The desktop program says "Something went wrong"; bramblet-cli names the line.
inline constexpr std::string_view kStepOrderProblem = "Something went wrong";
std::string step_order_message(std::string_view what_went_wrong = kStepOrderProblem);

// The end of a run that looked up DOIs: "N references, M DOIs added, K not
// found, F lookups failed".
std::string lookup_summary(std::size_t references, const LookupCounts& counts);

// The first failed lookup, as the desktop program asks about it.
std::string lookup_failure_question(std::string_view reason);
inline constexpr std::string_view kContinueWithoutDois = "Continue without DOIs";
inline constexpr std::string_view kStopRun = "Stop";

// After a run that went on without lookups: how many failed, why, and what
// became of the references after the failure.
std::string lookup_failure_report(const LookupCounts& counts);

// The desktop program refuses, before a run, a file that is not text.
std::string not_a_text_file(std::string_view name);
// It asks about a file named like HTML while "HTML format" is off.
inline constexpr std::string_view kHtmlQuestion = "This looks like an HTML file. Treat it as HTML?";
// And stops an HTML run over a file without list or paragraph tags.
std::string not_an_html_list(std::string_view name);

}  // namespace bramblet::user_texts
