/*
 * Turns the argument list into a StartArguments, leaving the printing and exiting to the caller. A
 * usage error, help and version each return early with a status and a message; otherwise
 * exit_status keeps its -1, which means a window.
 */
#include "gui/start_arguments.hpp"

#include <QCommandLineParser>
#include <QFileInfo>

#include "gui/about_text.hpp"

namespace bramblet {
namespace {

constexpr int kExitUsage = 2;

}  // namespace

StartArguments read_start_arguments(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Rewrites bibliographic reference lists in a chosen citation style."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("The reference list to put into the input entry."),
                               QStringLiteral("[file]"));

  StartArguments start;
  // parse() reports an error through its result, where process() would print and end the program
  // by itself.
  if (!parser.parse(arguments)) {
    start.exit_status = kExitUsage;
    start.message = QStringLiteral("bramblet: ") + parser.errorText() + QLatin1Char('\n');
    return start;
  }
  // Help is tested before version and before the file count, so --help wins over --version and
  // still gives status 0 with two files named.
  if (parser.isSet(help)) {
    start.exit_status = 0;
    // "Usage: bramblet ...", not the path the program was started by.
    start.message = parser.helpText();
    start.message.replace(arguments.front(), QFileInfo(arguments.front()).fileName());
    return start;
  }
  if (parser.isSet(version)) {
    start.exit_status = 0;
    start.message = name_and_version() + QLatin1Char('\n');
    return start;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    start.exit_status = kExitUsage;
    start.message = QStringLiteral("bramblet: one file at most, got %1\n").arg(files.size());
    return start;
  }
  // The entry holds absolute paths, as the Open dialog leaves them.
  if (!files.isEmpty()) start.input_file = QFileInfo(files.front()).absoluteFilePath();
  return start;
}

}  // namespace bramblet
