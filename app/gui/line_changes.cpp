/*
 * Finds the lines a run rewrote and renders them as HTML. rewritten_lines() normalises the input,
 * takes unrecognised lines out of both sides and pairs the rest by position; compare() then
 * measures the common start and end of each differing pair. changes_html() uses these two lengths
 * to mark the middle.
 */
#include "gui/line_changes.hpp"

#include "gui/preview_highlighter.hpp"

namespace bramblet {
namespace {

QStringList non_blank_lines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString prepared = line.simplified();
    // Removed before the test for emptiness, so a line with nothing but a byte order mark is
    // dropped as well.
    if (prepared.startsWith(QChar(0xFEFF))) prepared.remove(0, 1);
    if (!prepared.isEmpty()) lines.append(prepared);
  }
  return lines;
}

LineChange compare(const QString& input, const QString& output) {
  LineChange change{input, output};
  const qsizetype shorter = qMin(input.size(), output.size());
  while (change.prefix < shorter && input[change.prefix] == output[change.prefix]) ++change.prefix;
  // The suffix may not reach into the prefix. For "aa" and "aaa" the prefix is 2, which leaves 0
  // for the suffix, so the middle is empty in the input and "a" in the output.
  while (change.suffix < shorter - change.prefix &&
         input[input.size() - 1 - change.suffix] == output[output.size() - 1 - change.suffix])
    ++change.suffix;
  return change;
}

QString marked(const QString& line, qsizetype prefix, qsizetype suffix, const char* style) {
  const qsizetype middle = line.size() - prefix - suffix;
  // Each piece is escaped after cutting, because the lengths count raw characters; escaping first
  // would turn "&" into five characters and shift the cuts.
  return line.left(prefix).toHtmlEscaped() +
         QStringLiteral("<span style=\"%1\">").arg(QLatin1String(style)) +
         line.mid(prefix, middle).toHtmlEscaped() + QStringLiteral("</span>") +
         line.right(suffix).toHtmlEscaped();
}

}  // namespace

std::vector<LineChange> rewritten_lines(const QString& input, const QString& result) {
  QStringList inputs = non_blank_lines(input);
  // A line passed through unrecognised may leave the list's order (it goes
  // out before a reference held back for a DOI on the next line): take it
  // out of both sides, then pair the rest in order.
  QStringList outputs;
  for (const QString& line : result.split(QLatin1Char('\n'))) {
    if (is_unrecognised_line(line)) {
      // The two characters in front are cut off to get the input line back. Only the first match
      // goes, so a line that occurs twice keeps its other copy for pairing.
      inputs.removeOne(line.mid(2));
    } else if (!line.isEmpty()) {
      outputs.append(line);
    }
  }
  std::vector<LineChange> changes;
  // Pairing stops at the shorter side: with 5 inputs and 4 outputs, the fifth input is not shown.
  for (qsizetype i = 0; i < qMin(inputs.size(), outputs.size()); ++i) {
    if (inputs[i] == outputs[i]) continue;
    changes.push_back(compare(inputs[i], outputs[i]));
  }
  return changes;
}

QString changes_html(const std::vector<LineChange>& changes) {
  QString html = QStringLiteral("<html><body style=\"white-space: pre-wrap\">");
  if (changes.empty()) html += QStringLiteral("<p>No line was rewritten.</p>");
  for (const LineChange& change : changes) {
    html += QStringLiteral("<p style=\"margin-bottom: 8px\"><span style=\"color:#666\">") +
            marked(change.input, change.prefix, change.suffix,
                   "background-color:#ffd6d6; text-decoration: line-through") +
            QStringLiteral("</span><br>") +
            marked(change.output, change.prefix, change.suffix, "background-color:#c8f0c8") +
            QStringLiteral("</p>");
  }
  return html + QStringLiteral("</body></html>");
}

}  // namespace bramblet
