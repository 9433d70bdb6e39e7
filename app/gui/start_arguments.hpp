// The desktop program's command line: an optional reference list to put into
// the input entry (what a file manager's "Open with" passes), --help and
// --version.
#pragma once

#include <QString>
#include <QStringList>

namespace bramblet {

struct StartArguments {
  // The file to open, made absolute; empty when none was given.
  QString input_file;
  // When set, the program prints `message` (to standard output for status 0,
  // to standard error otherwise) and exits with this status without a window.
  int exit_status = -1;
  QString message;

  bool starts_window() const { return exit_status < 0; }
};

// `arguments` as QCoreApplication::arguments() gives them, the program first
// (Qt's own options already taken out).
StartArguments read_start_arguments(const QStringList& arguments);

}  // namespace bramblet
