// A titled frame of the options panel: a heading above a sunken box that holds
// the group's controls. The heading is a label with the title, or any widget
// put in its place (a group's primary switch). Unlike a checkable group box,
// a check box as heading leaves the controls below it enabled.
#pragma once

#include <QWidget>

class QFrame;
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

 private:
  QVBoxLayout* outer_;
  QWidget* heading_;
  QFrame* box_;
  QVBoxLayout* rows_;
};

}  // namespace bramblet
