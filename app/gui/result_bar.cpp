#include "gui/result_bar.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace bramblet {

ResultBar::ResultBar(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("run_summary"));
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("unrecognised_count"));
  previous_ = new QPushButton(QStringLiteral("Previous not recognised"), this);
  previous_->setToolTip(QStringLiteral("The marked line before the cursor (Shift+F8)"));
  next_ = new QPushButton(QStringLiteral("Next not recognised"), this);
  next_->setToolTip(QStringLiteral("The marked line after the cursor (F8)"));
  show_changes_ = new QCheckBox(QStringLiteral("Show changes"), this);
  show_changes_->setToolTip(
      QStringLiteral("Each rewritten line under its input, the changed characters marked"));
  row->addWidget(summary_, 1);
  row->addWidget(count_);
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addWidget(show_changes_);
  set_unrecognised_count(0);
}

void ResultBar::set_summary(const QString& summary) { summary_->setText(summary); }

QString ResultBar::summary() const { return summary_->text(); }

void ResultBar::set_unrecognised_count(int count) {
  count_->setText(count == 1 ? QStringLiteral("1 line not recognised")
                             : QStringLiteral("%L1 lines not recognised").arg(count));
  count_->setVisible(count > 0);
  previous_->setEnabled(count > 0);
  next_->setEnabled(count > 0);
}

}  // namespace bramblet
