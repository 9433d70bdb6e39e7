// The "Show changes" view pairs each line of the input with the line the run
// made of it and marks the characters that differ.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bramblet {

struct LineChange {
  QString input;
  QString output;
  // The differing middle: both lines share `prefix` characters at the start
  // and `suffix` at the end.
  qsizetype prefix = 0;
  qsizetype suffix = 0;
};

// The input's non-blank lines (white space normalised, as a run reads them)
// paired in order with the result's lines; only the lines that a run
// rewrote, not those it left alone or passed through unrecognised.
std::vector<LineChange> rewritten_lines(const QString& input, const QString& result);

// The changes as HTML: each input line, then its result, the differing
// characters struck out or underlined in colour.
QString changes_html(const std::vector<LineChange>& changes);

}  // namespace bramblet
