/*
 * Builds a strip of two rows, the summary above and the controls below, and adapts it to the
 * number of unrecognised lines. Nothing is connected here: the buttons and the check box are
 * handed out through the accessors for that.
 */
#include "gui/result_bar.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bramblet {

ResultBar::ResultBar(QWidget* parent) : QWidget(parent) {
  // The summary on a line of its own, read whole; the controls below it.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Made without a parent; addLayout() below gives it to the column.
  auto* row = new QHBoxLayout;
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("run_summary"));
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("unrecognised_count"));
  previous_ = new QPushButton(QStringLiteral("Previous"), this);
  previous_->setToolTip(QStringLiteral("The line not recognised before the cursor (Shift+F8)"));
  next_ = new QPushButton(QStringLiteral("Next"), this);
  next_->setToolTip(QStringLiteral("The line not recognised after the cursor (F8)"));
  show_changes_ = new QCheckBox(QStringLiteral("Show changes"), this);
  show_changes_->setToolTip(
      QStringLiteral("Each rewritten line under its input, the changed characters marked"));
  column->addWidget(summary_);
  column->addLayout(row);
  row->addWidget(count_);
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addStretch(1);
  row->addWidget(show_changes_);
  // Must follow the creation of the label and the buttons, which it uses without a null check.
  set_unrecognised_count(0);
}

void ResultBar::set_summary(const QString& summary) { summary_->setText(summary); }

QString ResultBar::summary() const { return summary_->text(); }

void ResultBar::set_unrecognised_count(int count) {
  // %L1 writes the number in the default locale's way, 1342 as «1,342» in English.
  count_->setText(QStringLiteral("Marked: %L1").arg(count));
  count_->setToolTip(QStringLiteral("Lines not recognised as references, marked in the margin"));
  // At zero the label disappears, while the buttons stay in place, disabled.
  count_->setVisible(count > 0);
  previous_->setEnabled(count > 0);
  next_->setEnabled(count > 0);
}

}  // namespace bramblet
