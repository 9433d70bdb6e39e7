// A titled frame of the options panel: a heading above a sunken box that holds
// the group's controls. The heading is a label with the title, or any widget
// put in its place (a group's primary switch). Unlike a checkable group box,
// a check box as heading leaves the controls below it enabled.
#pragma once

#include <QWidget>

class QFrame;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace bramblet {

class GroupFrame : public QWidget {
  Q_OBJECT

 public:
  explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

  // Puts the widget in place of the title; the frame takes ownership.
  void set_heading(QWidget* heading);
  QWidget* heading() const { return heading_; }

  // Adds a control below the ones already there, stretched across the width.
  void add_row(QWidget* row);
  // Adds a label and, right of it, its control; the controls of one frame
  // line up in a column.
  void add_row(QLabel* label, QWidget* control);

 private:
  QVBoxLayout* outer_;
  QWidget* heading_;
  QFrame* box_;
  QGridLayout* rows_;
  int row_count_ = 0;
};

}  // namespace bramblet
