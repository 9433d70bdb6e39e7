// The plain-text preview: an editor (with undo and redo) that marks each
// unrecognised line in a narrow margin and with a background, moves between
// those lines (F8, Shift+F8), and names the parts of a step-1 result under
// the mouse.
#pragma once

#include <QPlainTextEdit>

namespace bramblet {

class PreviewHighlighter;

class PreviewEditor final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit PreviewEditor(QWidget* parent = nullptr);

  // Colours the parts of the step-1 form while on.
  void set_step1_form(bool on);
  bool step1_form() const;

  int unrecognised_count() const;
  // Puts the cursor on the next (previous) unrecognised line after (before)
  // the cursor's line, going round at the end; false when there is none.
  bool go_to_next_unrecognised();
  bool go_to_previous_unrecognised();

  QWidget* marker_margin() const { return margin_; }
  // What the tooltip says at a point of the viewport; empty for plain text.
  QString tooltip_at(const QPoint& viewport_position) const;

  // Paints the margin; called by the margin widget.
  void paint_margin(QPaintEvent* event);
  int margin_width() const;

 Q_SIGNALS:
  // The number of unrecognised lines changed.
  void unrecognised_count_changed(int count);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  bool go_to_unrecognised(bool forward);
  void recount();

  PreviewHighlighter* highlighter_ = nullptr;
  QWidget* margin_ = nullptr;
  int count_ = 0;
};

}  // namespace bramblet
