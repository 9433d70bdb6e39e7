// What Save proposes and writes: a name beside the input that says it is the
// formatted list, the result's extension when the user typed none, and the
// text with exactly one line end after its last line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bramblet {

// The filters of the save dialog, the result's own kind first.
QStringList save_filters(bool html_result);

// "<folder of input>/<input name>-formatted.txt" (".html" after an HTML run);
// "<fallback folder>/references-formatted.txt" when there is no input file.
QString proposed_save_path(const QString& input_file, bool html_result,
                           const QString& fallback_folder);

// The chosen name, with ".txt" or ".html" added when its file name has no
// extension at all.
QString with_result_extension(const QString& chosen, bool html_result);

// Whether two names reach the same file (after resolving links and ".."); two
// names of files that do not exist yet are compared as absolute paths.
bool names_same_file(const QString& first, const QString& second);

// UTF-8 bytes of the text, ending with one line end unless the text is empty:
// the preview's last line end is not doubled.
QByteArray bytes_to_save(const QString& text);

}  // namespace bramblet
