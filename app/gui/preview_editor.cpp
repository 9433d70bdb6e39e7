/*
 * Adds a marker margin, a count of unrecognised lines, navigation between them and tooltips to a
 * plain-text editor. Margin, count, navigation and tooltips all ask is_unrecognised_line() about
 * the current text and store no list of marked lines, so they agree after an edit. Scrolling and
 * repainting reach the margin through updateRequest, and edits reach the count through
 * contentsChanged.
 */
#include "gui/preview_editor.hpp"

#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

#include "gui/preview_highlighter.hpp"
#include "gui/step1_layout.hpp"

namespace bramblet {
namespace {

// A child of the editor rather than of its viewport, so it lies in the strip that the viewport
// margins leave free. It holds no painting logic and calls back into the editor, which owns it as
// its parent.
class MarkerMargin final : public QWidget {
 public:
  explicit MarkerMargin(PreviewEditor* editor) : QWidget(editor), editor_(editor) {
    setObjectName(QStringLiteral("marker_margin"));
    setToolTip(QStringLiteral("Marked lines were not recognised as references (F8: next)"));
  }
  QSize sizeHint() const override { return {editor_->margin_width(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->paint_margin(event); }

 private:
  PreviewEditor* editor_;
};

}  // namespace

PreviewEditor::PreviewEditor(QWidget* parent) : QPlainTextEdit(parent) {
  highlighter_ = new PreviewHighlighter(document());
  margin_ = new MarkerMargin(this);
  // Without this strip at the left the margin widget would cover the start of the text.
  setViewportMargins(margin_width(), 0, 0, 0);
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    // dy is the vertical scroll distance in pixels; at zero, only the given rows need painting
    // again.
    if (dy != 0)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  connect(document(), &QTextDocument::contentsChanged, this, [this] { recount(); });
}

void PreviewEditor::set_step1_form(bool on) { highlighter_->set_step1_form(on); }

bool PreviewEditor::step1_form() const { return highlighter_->step1_form(); }

int PreviewEditor::unrecognised_count() const { return count_; }

void PreviewEditor::recount() {
  int count = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    if (is_unrecognised_line(block.text())) ++count;
  // Each edit scans the whole document, but the signal goes out only when the number differs.
  if (count == count_) return;
  count_ = count;
  Q_EMIT unrecognised_count_changed(count);
}

bool PreviewEditor::go_to_next_unrecognised() { return go_to_unrecognised(true); }

bool PreviewEditor::go_to_previous_unrecognised() { return go_to_unrecognised(false); }

bool PreviewEditor::go_to_unrecognised(bool forward) {
  const QTextBlock here = textCursor().block();
  auto step = [&](QTextBlock block) {
    QTextBlock next = forward ? block.next() : block.previous();
    if (!next.isValid()) next = forward ? document()->firstBlock() : document()->lastBlock();
    return next;
  };
  QTextBlock block = step(here);
  for (int seen = 0; seen < document()->blockCount(); ++seen, block = step(block)) {
    if (!is_unrecognised_line(block.text())) continue;
    // Selected from its end back to its start, so that the view shows its start.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    centerCursor();
    return true;
  }
  return false;
}

int PreviewEditor::margin_width() const {
  return fontMetrics().horizontalAdvance(QLatin1Char('M')) + 6;
}

void PreviewEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  margin_->setGeometry(QRect(area.left(), area.top(), margin_width(), area.height()));
}

void PreviewEditor::paint_margin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  QTextBlock block = firstVisibleBlock();
  // Block geometry is in document coordinates; contentOffset() shifts it to those of the viewport,
  // whose top is level with the margin's.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && is_unrecognised_line(block.text())) {
      const int side = qMin(height, margin_->width()) - 4;
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0xd9480f));
      painter.drawEllipse(
          QRect((margin_->width() - side) / 2, top + (height - side) / 2, side, side));
    }
    top += height;
    block = block.next();
  }
}

QString PreviewEditor::tooltip_at(const QPoint& viewport_position) const {
  const QTextCursor cursor = cursorForPosition(viewport_position);
  const QTextBlock block = cursor.block();
  const QString text = block.text();
  if (is_unrecognised_line(text)) return QStringLiteral("Not recognised as a reference");
  if (!step1_form()) return {};
  const auto layout = read_step1_line(text);
  if (!layout) return {};
  const qsizetype at = cursor.positionInBlock();
  // The digits and the letter run from flags_start to the end of the line, so no piece is looked
  // up there.
  if (at >= layout->flags_start)
    return QStringLiteral("Presence digits (1: the part is there) and the year letter: ") +
           year_letter_meaning(layout->year_letter);
  if (const auto piece = step1_piece_at(*layout, at)) {
    // Drops the first and last character of the piece, its braces: «{2001}» has length 6 and shows
    // the 4 characters «2001».
    return step1_part_name(piece->part) + QStringLiteral(": ") +
           text.mid(piece->start + 1, piece->length - 2);
  }
  return {};
}

bool PreviewEditor::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = tooltip_at(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, viewport());
    // Counts as handled even without a tip, so the base class does not process the event as well.
    return true;
  }
  return QPlainTextEdit::viewportEvent(event);
}

}  // namespace bramblet
