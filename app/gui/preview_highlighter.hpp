// Colours the plain-text preview: an unrecognised line (behind "* ") gets a
// warm background; while the preview holds a step-1 result, each part in
// braces gets the colour of its kind, as the legend above the preview shows.
#pragma once

#include <QColor>
#include <QSyntaxHighlighter>

#include "gui/step1_layout.hpp"

namespace bramblet {

// The background of an unrecognised line, also used by the margin marker.
QColor unrecognised_line_colour();
// The background of a part of the step-1 form.
QColor step1_part_colour(Step1Part part);
// One line of HTML naming each part in its colour, then what the digits and
// the year letter say.
QString step1_legend_html();

// Whether a line of the preview is one that no reader recognised.
bool is_unrecognised_line(const QString& line);

class PreviewHighlighter final : public QSyntaxHighlighter {
 public:
  explicit PreviewHighlighter(QTextDocument* document);

  // On while the preview holds a step-1 result.
  void set_step1_form(bool on);
  bool step1_form() const { return step1_form_; }

 protected:
  void highlightBlock(const QString& text) override;

 private:
  bool step1_form_ = false;
};

}  // namespace bramblet
