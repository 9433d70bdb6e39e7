// The line under the preview: what the last run came to («4,663 lines: 3,321
// rewritten, 1,342 not recognised, 0 DOIs added»), how many lines are marked
// as not recognised with buttons to move between them (F8, Shift+F8), and the
// switch to the "Show changes" view.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace bramblet {

class ResultBar final : public QWidget {
  Q_OBJECT

 public:
  explicit ResultBar(QWidget* parent);

  void set_summary(const QString& summary);
  QString summary() const;
  void set_unrecognised_count(int count);

  QLabel* summary_label() const { return summary_; }
  QLabel* count_label() const { return count_; }
  QPushButton* previous_button() const { return previous_; }
  QPushButton* next_button() const { return next_; }
  QCheckBox* show_changes() const { return show_changes_; }

 private:
  QLabel* summary_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QCheckBox* show_changes_ = nullptr;
};

}  // namespace bramblet
