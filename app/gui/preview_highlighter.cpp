/*
 * Colours each line of the preview from its text and one switch, the step-1 form. An unrecognised
 * line is coloured whole; otherwise, with the switch on, read_step1_line() splits the line and
 * each piece gets the colour of its part. The legend takes its colours from the same function, so
 * it matches the text. Qt calls highlightBlock() for edited lines by itself, but a turn of the
 * switch needs a full pass.
 */
#include "gui/preview_highlighter.hpp"

#include <QTextCharFormat>
#include <array>

namespace bramblet {
namespace {

// Light enough to read black text on, distinct enough to tell neighbours apart.
constexpr std::array<QRgb, kStep1PartCount> kPartColours = {
    0xe0e0e0,  // numbering
    0xcfe8ff,  // authors
    0xffe0a8,  // year
    0xe6f5d0,  // title
    0xf0f0f0,  // separator before the journal
    0xf3d6f5,  // journal
    0xf0f0f0,  // separator before the volume
    0xc8f0ec,  // volume
    0xfff3b0,  // pages
    0xd9d9ff,  // DOI
};

constexpr std::array<Step1Part, kStep1PartCount> kLegendOrder = {Step1Part::Numbering,
                                                                 Step1Part::Authors,
                                                                 Step1Part::Year,
                                                                 Step1Part::Title,
                                                                 Step1Part::JournalSeparator,
                                                                 Step1Part::Journal,
                                                                 Step1Part::VolumeSeparator,
                                                                 Step1Part::Volume,
                                                                 Step1Part::Pages,
                                                                 Step1Part::Doi};

}  // namespace

QColor unrecognised_line_colour() { return QColor(0xffd6c2); }

// The part's number is the index, so the colour table must keep the order of the Step1Part enum;
// the legend's order does not matter here.
QColor step1_part_colour(Step1Part part) {
  return QColor(kPartColours.at(static_cast<std::size_t>(part)));
}

QString step1_legend_html() {
  QString html;
  for (Step1Part part : kLegendOrder) {
    // The two separators are coloured in the text, both in the same pale grey, but get no legend
    // entry.
    if (part == Step1Part::JournalSeparator || part == Step1Part::VolumeSeparator) continue;
    html += QStringLiteral("<span style=\"background-color:%1\">&nbsp;{%2}&nbsp;</span> ")
                .arg(step1_part_colour(part).name(), step1_part_name(part));
  }
  html += QStringLiteral(
      "&nbsp;Digits: 1 for each part present. Letter: where the year stood, m after the "
      "authors, t at the end, j after the journal, v after the volume.");
  return html;
}

// The space belongs to the mark: «* Smith 2001» counts, «*Smith 2001» does not.
bool is_unrecognised_line(const QString& line) { return line.startsWith(QStringLiteral("* ")); }

PreviewHighlighter::PreviewHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void PreviewHighlighter::set_step1_form(bool on) {
  // rehighlight() goes through the whole document, so an unchanged value is not worth a pass.
  if (on == step1_form_) return;
  step1_form_ = on;
  rehighlight();
}

void PreviewHighlighter::highlightBlock(const QString& text) {
  if (is_unrecognised_line(text)) {
    QTextCharFormat format;
    format.setBackground(unrecognised_line_colour());
    setFormat(0, static_cast<int>(text.size()), format);
    return;
  }
  // Leaving without setFormat() clears the line's earlier colours, since Qt applies only what this
  // call sets. That is how the part colours vanish when the switch goes off.
  if (!step1_form_) return;
  const auto layout = read_step1_line(text);
  if (!layout) return;
  for (const Step1Piece& piece : layout->pieces) {
    QTextCharFormat format;
    format.setBackground(step1_part_colour(piece.part));
    format.setToolTip(step1_part_name(piece.part));
    setFormat(static_cast<int>(piece.start), static_cast<int>(piece.length), format);
  }
  QTextCharFormat flags;
  flags.setForeground(Qt::darkGray);
  // The rest of the line gets grey letters and no background: with 120 characters and flags_start
  // at 108, the last 12.
  setFormat(static_cast<int>(layout->flags_start),
            static_cast<int>(text.size() - layout->flags_start), flags);
}

}  // namespace bramblet
