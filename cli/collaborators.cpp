/*
 * Builds the two helpers of a run, the journal finder and the DOI lookup, from the command line
 * and the options. Either result may be null, which means the run goes without that helper. A
 * journal list named by the user must exist or the run is refused, whereas a missing shipped list
 * only costs a warning. For the lookup, the settings come first, then the warning about a missing
 * contact address, then the client, so the warning can appear even when no client is made.
 */
#include "collaborators.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "crossref/answer_cache.hpp"
#include "crossref/crossref_client.hpp"
#include "crossref/crossref_settings.hpp"
#include "journals/journal_matcher.hpp"
#include "options/value_sets.hpp"
#include "runs/run_policy.hpp"
#include "runs/user_texts.hpp"
#include "support/log.hpp"

namespace bramblet::cli {
namespace fs = std::filesystem;
namespace {

// --email, else BRAMBLET_EMAIL; empty when neither is given.
std::string given_email(const Arguments& args) {
  if (args.email) return *args.email;
  // getenv returns null for an unset variable, and a std::string must not be built from null,
  // hence the test below.
  const char* from_environment = std::getenv("BRAMBLET_EMAIL");
  return from_environment != nullptr ? from_environment : "";
}

}  // namespace

std::unique_ptr<JournalFinder> load_journals(const Arguments& args, const OptionsDict& options) {
  if (args.no_journals) return nullptr;
  std::error_code ec;
  if (args.journals) {
    const fs::path path(*args.journals);
    // With the error code overload a path that cannot be examined gives false instead of an
    // exception, so it ends in the same UsageError as a missing file or a directory.
    if (!fs::is_regular_file(path, ec))
      throw UsageError("journal list " + *args.journals + " cannot be opened");
    return std::make_unique<JournalMatcher>(path);
  }
  if (!needs_journal_list(options, nullptr)) return nullptr;
  const fs::path shipped = journal_list_path();
  if (!fs::exists(shipped, ec)) {
    BRAMBLET_LOG_WARNING("the journal list " + shipped.string() +
                         " does not exist, so journal names are left as they are. Create it "
                         "with " +
                         std::string(journal_list::kMakeScript) +
                         ", or name a list with --journals PATH (--no-journals runs "
                         "without one).");
    return nullptr;
  }
  return std::make_unique<JournalMatcher>(shipped);
}

std::unique_ptr<DoiLookup> make_doi_lookup(const Arguments& args, const OptionsDict& options,
                                           std::function<bool()> stop_requested) {
  // Stays empty when the run looks up no DOIs; further down that is what decides that no client is
  // made.
  std::optional<CrossrefSettings> settings;
  if (looks_up_dois(args.kind, options))
    settings = with_contact_email(load_crossref_settings(), given_email(args));
  // The file is read only when a warning may be due.
  if (warns_of_missing_email(args.kind, options, /*email_configured=*/false)) {
    // Loaded settings already tell whether there is an address. Without them the given one is
    // tested for an '@', since a value from BRAMBLET_EMAIL has not passed the check in
    // parse_arguments, and the address file is read only if that test fails.
    const bool configured = settings ? settings->ETIQUETTE_EMAIL.has_value()
                                     : given_email(args).find('@') != std::string::npos ||
                                           load_etiquette_email().has_value();
    if (!configured)
      BRAMBLET_LOG_WARNING(user_texts::missing_email_warning(user_texts::kEmailOnCommandLine));
  }
  if (!settings) return nullptr;
  CrossrefClientOptions client_options;
  if (args.crossref_url) client_options.base_url = *args.crossref_url;
  client_options.abandon = std::move(stop_requested);
  if (!args.no_cache) {
    // When there is no default cache file, the client's cache option is left as it was and the run
    // goes on.
    if (const auto file = default_answer_cache_file())
      client_options.cache = std::make_shared<AnswerCache>(*file);
  }
  // The settings are moved out here, so nothing may read them after this point.
  return std::make_unique<CrossrefClient>(std::move(*settings), std::move(client_options));
}

}  // namespace bramblet::cli
