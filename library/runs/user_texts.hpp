// The messages a run shows its user. The desktop program and bramblet-cli
// both take them from here; users and their scripts know them word for word,
// so they stay exactly as written, "isnot" included.
#pragma once

#include <string>
#include <string_view>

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

// A DOI lookup without a contact address: the text names the file that
// holds the address, by its full path.
std::string missing_email_warning();

// A step-2 input that step 1 did not write: what went wrong, then the hint.
// The desktop program says "Something went wrong"; bramblet-cli names the line.
inline constexpr std::string_view kStepOrderProblem = "Something went wrong";
std::string step_order_message(std::string_view what_went_wrong = kStepOrderProblem);

}  // namespace bramblet::user_texts
