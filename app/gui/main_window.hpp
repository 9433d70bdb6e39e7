// The program's top-level window: one grid cell that holds the frame and
// gives it all extra space, and a handler for the window manager's close request.
#pragma once

#include <QWidget>
#include <functional>

namespace bramblet {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // Asked first when the user closes the window: false keeps it open.
  void set_close_guard(std::function<bool()> guard) { close_guard_ = std::move(guard); }
  // Runs when the user closes the window, before the window goes.
  void set_close_handler(std::function<void()> handler) { close_handler_ = std::move(handler); }
  // Puts the frame in the single cell.
  void set_frame(QWidget* frame);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<bool()> close_guard_;
  std::function<void()> close_handler_;
};

}  // namespace bramblet
