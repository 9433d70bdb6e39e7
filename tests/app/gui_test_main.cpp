// One QApplication for all window tests, on the off-screen platform unless
// another is asked for: the tests never need a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Preferences and caches go to folders of their own, never the user's.
  QStandardPaths::setTestModeEnabled(true);
  // Settings in a folder of this process alone: the window tests run in
  // parallel processes, and each clears and writes the settings.
  const QTemporaryDir settings_folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder.path());
  return RUN_ALL_TESTS();
}
