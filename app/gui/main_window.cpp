/*
 * Shows one frame that fills the window; a close request goes to the guard first, and the handler
 * runs only if the guard agrees or none is set.
 */
#include "gui/main_window.hpp"

#include <QCloseEvent>
#include <QGridLayout>

namespace bramblet {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(0, 1);
}

void MainWindow::set_frame(QWidget* frame) {
  static_cast<QGridLayout*>(layout())->addWidget(frame, 0, 0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (close_guard_ && !close_guard_()) {
    event->ignore();
    return;
  }
  if (close_handler_) close_handler_();
  event->accept();
}

}  // namespace bramblet
