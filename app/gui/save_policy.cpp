/*
 * Works out names, filters and bytes for saving a result, but writes nothing itself. The
 * html_result flag steers the first filter, the proposed suffix and the added extension alike, so
 * that the three agree.
 */
#include "gui/save_policy.hpp"

#include <QDir>
#include <QFileInfo>

namespace bramblet {
namespace {

QString result_suffix(bool html_result) {
  return html_result ? QStringLiteral(".html") : QStringLiteral(".txt");
}

QString canonical_or_absolute(const QString& name) {
  const QFileInfo info(name);
  const QString canonical = info.canonicalFilePath();
  // canonicalFilePath() is empty for a file that does not exist, so the cleaned absolute path
  // stands in, with links left unresolved.
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

QStringList save_filters(bool html_result) {
  const QString text = QStringLiteral("Text files (*.txt)");
  const QString html = QStringLiteral("HTML files (*.html *.htm)");
  const QString all = QStringLiteral("All files (*)");
  return html_result ? QStringList{html, text, all} : QStringList{text, html, all};
}

QString proposed_save_path(const QString& input_file, bool html_result,
                           const QString& fallback_folder) {
  const QString suffix = QStringLiteral("-formatted") + result_suffix(html_result);
  if (input_file.trimmed().isEmpty())
    return QDir(fallback_folder).filePath(QStringLiteral("references") + suffix);
  const QFileInfo input(input_file);
  // Only the last extension is dropped: refs.v2.txt gives refs.v2-formatted.txt in the same
  // folder.
  return input.absoluteDir().filePath(input.completeBaseName() + suffix);
}

QString with_result_extension(const QString& chosen, bool html_result) {
  // A dot anywhere in the file name counts as an extension, so refs.v2 stays as it is.
  if (chosen.isEmpty() || QFileInfo(chosen).fileName().contains(QLatin1Char('.'))) return chosen;
  return chosen + result_suffix(html_result);
}

bool names_same_file(const QString& first, const QString& second) {
  if (first.isEmpty() || second.isEmpty()) return false;
  return canonical_or_absolute(first) == canonical_or_absolute(second);
}

QByteArray bytes_to_save(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes.append('\n');
  return bytes;
}

}  // namespace bramblet
