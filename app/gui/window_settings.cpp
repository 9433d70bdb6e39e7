/*
 * Writes options as pairs of names into a QSettings group and reads them back over the defaults. A
 * preset is such a group under "presets/", so its functions only build the group name and pass it
 * on. The recent files are worked out on a list that the caller passes in and gets back.
 */
#include "gui/window_settings.hpp"

#include <string>

#include "options/option_names.hpp"

namespace bramblet {
namespace {

QString preset_group(const QString& name) { return QStringLiteral("presets/") + name; }

}  // namespace

void store_options(QSettings& settings, const QString& group, const OptionsDict& options) {
  // An open group prefixes every key used on this shared object, so each beginGroup needs its
  // endGroup.
  settings.beginGroup(group);
  for (Options option : kOptions) {
    const std::string_view value = value_name(option, options.raw(option));
    const std::string_view name = option_name(option);
    // A string_view need not end in a null byte, so its size goes along.
    settings.setValue(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  }
  settings.endGroup();
}

OptionsDict stored_options(QSettings& settings, const QString& group) {
  OptionsDict options = default_options();
  settings.beginGroup(group);
  for (Options option : kOptions) {
    const std::string_view name = option_name(option);
    const QString stored =
        settings.value(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
            .toString();
    // When find_value knows no such value, the default set above stays.
    if (const auto value = find_value(option, stored.toStdString())) options.set(option, *value);
  }
  settings.endGroup();
  return options;
}

QStringList preset_names(QSettings& settings) {
  settings.beginGroup(QStringLiteral("presets"));
  QStringList names = settings.childGroups();
  settings.endGroup();
  names.sort(Qt::CaseInsensitive);
  return names;
}

void store_preset(QSettings& settings, const QString& name, const OptionsDict& options) {
  store_options(settings, preset_group(name), options);
}

OptionsDict stored_preset(QSettings& settings, const QString& name) {
  return stored_options(settings, preset_group(name));
}

QStringList with_recent_file(QStringList recent, const QString& file) {
  // Removing before prepending moves a known file up without pushing another out: opening C in A,
  // B, C gives C, A, B.
  recent.removeAll(file);
  recent.prepend(file);
  while (recent.size() > kRecentFileCount) recent.removeLast();
  return recent;
}

}  // namespace bramblet
