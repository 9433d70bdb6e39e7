#include "collaborators.hpp"

#include <filesystem>
#include <system_error>

#include "crossref/crossref_client.hpp"
#include "crossref/crossref_settings.hpp"
#include "journals/journal_matcher.hpp"
#include "options/value_sets.hpp"
#include "support/log.hpp"
#include "support/resources.hpp"

namespace bramblet::cli {
namespace fs = std::filesystem;

std::unique_ptr<JournalFinder> load_journals(const Arguments& args, const OptionsDict& options) {
  if (args.no_journals) return nullptr;
  std::error_code ec;
  if (args.journals) {
    const fs::path path(*args.journals);
    if (!fs::is_regular_file(path, ec))
      throw UsageError("journal list " + *args.journals + " cannot be opened");
    return std::make_unique<JournalMatcher>(path);
  }
  if (!options.flag(Options::ProcessJournalName)) return nullptr;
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

bool looks_up_dois(Mode mode, const OptionsDict& options) {
  return mode != Mode::FirstStep && mode != Mode::Parts && !options.flag(Options::RemoveDoi) &&
         options.get<CrossrefMatch>(Options::CrossrefAPI) != CrossrefMatch::NotUsed;
}

std::unique_ptr<DoiLookup> make_doi_lookup(const Arguments& args, const OptionsDict& options) {
  if (!looks_up_dois(args.mode, options)) return nullptr;
  CrossrefSettings settings = load_crossref_settings();
  if (!settings.ETIQUETTE_EMAIL)
    BRAMBLET_LOG_WARNING(
        "CrossRef API asks polite users to provide their email.\n\nPlease put a valid email "
        "into " +
        get_resource(kEtiquetteEmailFileName).string());
  CrossrefClientOptions client_options;
  if (args.crossref_url) client_options.base_url = *args.crossref_url;
  return std::make_unique<CrossrefClient>(std::move(settings), std::move(client_options));
}

}  // namespace bramblet::cli
