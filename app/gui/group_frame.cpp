/*
 * Stacks a bold heading over a framed grid that the group's controls fill from top to bottom. Both
 * add_row() forms share row_count_, so they can be mixed and keep the order of the calls. Labels
 * go in column 0 and controls in column 1, while the empty column 2 takes the spare width.
 */
#include "gui/group_frame.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace bramblet {
namespace {

void make_bold(QWidget* widget) {
  QFont font = widget->font();
  font.setBold(true);
  widget->setFont(font);
}

}  // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent)
    : QWidget(parent),
      outer_(new QVBoxLayout(this)),
      heading_(new QLabel(title, this)),
      box_(new QFrame(this)),
      rows_(new QGridLayout(box_)) {
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(2);
  make_bold(heading_);
  outer_->addWidget(heading_);
  box_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  rows_->setContentsMargins(8, 6, 8, 6);
  rows_->setVerticalSpacing(4);
  rows_->setHorizontalSpacing(8);
  rows_->setColumnStretch(2, 1);
  outer_->addWidget(box_);
}

void GroupFrame::set_heading(QWidget* heading) {
  make_bold(heading);
  // replaceWidget() only swaps the layout entry, so the old heading is deleted by hand, and only
  // after it has left the layout.
  outer_->replaceWidget(heading_, heading);
  delete heading_;
  heading_ = heading;
  heading_->setParent(this);
  heading_->show();
}

void GroupFrame::add_row(QWidget* row) { rows_->addWidget(row, row_count_++, 0, 1, 3); }

void GroupFrame::add_row(QLabel* label, QWidget* control) {
  rows_->addWidget(label, row_count_, 0);
  rows_->addWidget(control, row_count_++, 1);
}

}  // namespace bramblet
