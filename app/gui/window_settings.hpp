// What the window remembers between sessions (QSettings): the options, named
// presets of options, the last folder and the recent input files. Window
// geometry is kept by the shell.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include "options/options_dict.hpp"

namespace bramblet {

inline constexpr int kRecentFileCount = 8;

// Options are kept by the names of options and values ("YearFormat" =
// "Period"), so that a new option or value never shifts the others; a
// missing or unknown one reads as its default.
void store_options(QSettings& settings, const QString& group, const OptionsDict& options);
OptionsDict stored_options(QSettings& settings, const QString& group);

// Presets live in groups "presets/<name>".
QStringList preset_names(QSettings& settings);
void store_preset(QSettings& settings, const QString& name, const OptionsDict& options);
OptionsDict stored_preset(QSettings& settings, const QString& name);

// The file first, once, and at most kRecentFileCount of them.
QStringList with_recent_file(QStringList recent, const QString& file);

}  // namespace bramblet
