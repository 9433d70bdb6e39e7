/*
 * Answers questions about a run from its kind, its options and a few facts the caller passes in,
 * without opening anything or keeping state, so they can be asked before the run and in any order.
 */
#include "runs/run_policy.hpp"

#include "options/value_sets.hpp"
#include "runs/html_extension.hpp"
#include "runs/user_texts.hpp"

namespace bramblet {
namespace {

bool html_format(const OptionsDict& options) { return options.flag(Options::HtmlFormat); }

bool retrieval_on(const OptionsDict& options) {
  return options.get<CrossrefMatch>(Options::CrossrefAPI) != CrossrefMatch::NotUsed;
}

}  // namespace

// Step2 is let through even with the HTML option on; only Step1 and Parts are refused for it.
std::optional<std::string_view> refusal(RunKind kind, const OptionsDict& options) {
  if (!html_format(options)) return std::nullopt;
  if (kind == RunKind::Step1) return user_texts::kHtmlTwoStepRefusal;
  if (kind == RunKind::Parts) return user_texts::kHtmlPartsRefusal;
  return std::nullopt;
}

bool warns_of_html_extension(RunKind kind, const OptionsDict& options,
                             std::string_view input_path) {
  return kind != RunKind::Step2 && !html_format(options) && has_html_extension(input_path);
}

bool needs_journal_list(const OptionsDict& options, const JournalFinder* at_hand) {
  return at_hand == nullptr && options.flag(Options::ProcessJournalName);
}

bool looks_up_dois(RunKind kind, const OptionsDict& options) {
  // RemoveDoi wins over the retrieval setting: with both on, nothing is looked up.
  return (kind == RunKind::Format || kind == RunKind::Step2) && !options.flag(Options::RemoveDoi) &&
         retrieval_on(options);
}

bool warns_of_missing_email(RunKind kind, const OptionsDict& options, bool email_configured) {
  // The kinds differ from those of looks_up_dois: Step1 warns though it looks up nothing itself,
  // Step2 does not warn, and RemoveDoi plays no part.
  return !email_configured && (kind == RunKind::Format || kind == RunKind::Step1) &&
         retrieval_on(options);
}

}  // namespace bramblet
