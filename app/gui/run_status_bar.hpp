// The line below the window's panels: while a run works, a progress bar
// (references done of the expected count; lookups and the time left while
// DOIs are looked up) and a Cancel button; afterwards what the run came to.
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace bramblet {

struct RunStatus {
  std::size_t done = 0;
  std::optional<std::size_t> expected;
  // Present while DOIs are looked up.
  std::optional<std::size_t> lookups;
  std::optional<std::size_t> dois;
};

class RunStatusBar : public QWidget {
  Q_OBJECT

 public:
  explicit RunStatusBar(QWidget* parent);

  // Shows the progress bar and the Cancel button.
  void start(const QString& what);
  void show_progress(const RunStatus& status);
  // Hides them again and says how the run ended.
  void finish(const QString& message);

  QString message() const;
  QProgressBar* progress_bar() const { return progress_bar_; }
  QPushButton* cancel_button() const { return cancel_button_; }

 Q_SIGNALS:
  void cancel_clicked();

 private:
  QString what_;
  std::chrono::steady_clock::time_point started_;
  QLabel* message_ = nullptr;
  QProgressBar* progress_bar_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
};

}  // namespace bramblet
