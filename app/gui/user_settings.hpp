// What the user sets in Preferences, kept per user with QSettings: the
// contact address for Crossref, the Crossref address, and whether answers
// are cached.
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

namespace bramblet {

struct UserSettings {
  QString email;         // empty: the file beside the program, if any
  QString crossref_url;  // empty: Crossref's own address
  bool cache_answers = true;

  bool operator==(const UserSettings&) const = default;
};

UserSettings load_user_settings();
void save_user_settings(const UserSettings& settings);

// The Crossref address a run uses: BRAMBLET_CROSSREF_URL (for tests and
// mirrors), else the setting, else nothing (Crossref's own).
std::optional<std::string> crossref_url(const UserSettings& settings);

// The answer cache in the user's cache folder (QStandardPaths::CacheLocation),
// or nothing when the setting turns it off.
std::optional<std::filesystem::path> answer_cache_file(const UserSettings& settings);

}  // namespace bramblet
