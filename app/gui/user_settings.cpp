/*
 * Loads and saves the preferences through QSettings and derives from them the address and the
 * cache file for a run. Loading and saving share the key constants and both trim the two texts.
 */
#include "gui/user_settings.hpp"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "crossref/answer_cache.hpp"

namespace bramblet {
namespace {

// These keys name what is already stored for users; a changed key would make the old value read as
// unset.
constexpr const char* kEmailKey = "crossref/email";
constexpr const char* kUrlKey = "crossref/url";
constexpr const char* kCacheKey = "crossref/cache_answers";

}  // namespace

UserSettings load_user_settings() {
  // A default-constructed QSettings finds its store by the application's and organization's names,
  // so these must be set earlier.
  const QSettings stored;
  UserSettings settings;
  settings.email = stored.value(QString::fromLatin1(kEmailKey)).toString().trimmed();
  settings.crossref_url = stored.value(QString::fromLatin1(kUrlKey)).toString().trimmed();
  settings.cache_answers = stored.value(QString::fromLatin1(kCacheKey), true).toBool();
  return settings;
}

void save_user_settings(const UserSettings& settings) {
  QSettings stored;
  stored.setValue(QString::fromLatin1(kEmailKey), settings.email.trimmed());
  stored.setValue(QString::fromLatin1(kUrlKey), settings.crossref_url.trimmed());
  stored.setValue(QString::fromLatin1(kCacheKey), settings.cache_answers);
}

std::optional<std::string> crossref_url(const UserSettings& settings) {
  const QString from_environment = qEnvironmentVariable("BRAMBLET_CROSSREF_URL");
  // A variable that is set but empty counts as not set.
  if (!from_environment.isEmpty()) return from_environment.toStdString();
  if (!settings.crossref_url.isEmpty()) return settings.crossref_url.toStdString();
  return std::nullopt;
}

std::optional<std::filesystem::path> answer_cache_file(const UserSettings& settings) {
  if (!settings.cache_answers) return std::nullopt;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  // Without a folder the path would shrink to a bare file name in the root folder, so no cache is
  // used.
  if (folder.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(folder).toStdString()) / kAnswerCacheFileName;
}

}  // namespace bramblet
