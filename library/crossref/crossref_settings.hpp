// Start-up values of the DOI retrieval: the fuzzy-match threshold and the
// identification sent to Crossref. They are read once, before any window
// exists, and stay fixed while the program runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "support/resources.hpp"

namespace bramblet {

inline constexpr int kDefaultFuzzyThreshold = 97;
inline constexpr const char* kConfigFileName = "config.json";
inline constexpr const char* kEtiquetteEmailFileName = "crossref_etiquette_email.txt";

// Who is asking: Crossref serves clients that say who they are and how to
// reach them from a pool of its own.
struct Etiquette {
  std::string application_name;
  std::string application_version;
  std::string application_url;
  std::string contact_email;

  bool operator==(const Etiquette&) const = default;
};

struct CrossrefSettings {
  int FUZZY_THRESHOLD = kDefaultFuzzyThreshold;
  std::string PROJECT_NAME;
  std::string PROJECT_VERSION;
  std::string PROJECT_URL;
  std::optional<std::string> ETIQUETTE_EMAIL;
  // Present exactly when ETIQUETTE_EMAIL is.
  std::optional<Etiquette> ETIQUETTE;
};

// The threshold under "fuzzy_matching_threshold" in the JSON file. A file that
// is not JSON, a top level that is not an object, a missing key, or a value
// that is not a number from 0 to 100 all give the default. A fraction is
// rounded up, which compares with integer scores exactly as the fraction would.
// A file that cannot be read throws CrossrefError naming it.
int load_fuzzy_threshold(const std::filesystem::path& config_file);

// The contact address: the first line of the file, trimmed, when it holds
// "@". A missing file gives nothing; a file that exists but cannot be read
// throws CrossrefError naming it.
std::optional<std::string> load_etiquette_email(const std::filesystem::path& email_file);
std::optional<std::string> load_etiquette_email();

// The settings with another contact address: ETIQUETTE_EMAIL and ETIQUETTE
// follow it. An address without "@" leaves them as they were.
CrossrefSettings with_contact_email(CrossrefSettings settings, const std::string& email);

// Reads both start-up files; front ends call this once before building any
// window. Throws CrossrefError when the configuration file cannot be read.
CrossrefSettings load_crossref_settings(
    const std::filesystem::path& config_file = get_resource(kConfigFileName),
    const std::filesystem::path& email_file = get_resource(kEtiquetteEmailFileName));

}  // namespace bramblet
