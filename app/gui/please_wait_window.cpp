/*
 * Shows a top-level window for as long as the object lives, without taking the focus, and
 * activates the earlier window again on destruction.
 */
#include "gui/please_wait_window.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace bramblet {
namespace {

Qt::WindowFlags waiting_window_flags() {
  // The splash type exists on X11 only; elsewhere this is an ordinary window.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) return Qt::SplashScreen;
  return Qt::Window;
}

}  // namespace

PleaseWaitWindow::PleaseWaitWindow(QWidget* over)
    : QWidget(nullptr, waiting_window_flags()), previously_active_(QApplication::activeWindow()) {
  setWindowTitle(QStringLiteral("Please wait"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(new QLabel(QStringLiteral("Loading journals' names"), this));
  adjustSize();
  // Needs the size set by adjustSize(): a window of 200 by 60 goes about 100 left of and 30 above
  // the centre.
  if (over) move(over->window()->geometry().center() - rect().center());
  show();
  raise();
}

PleaseWaitWindow::~PleaseWaitWindow() {
  close();
  // The QPointer is null if that window was destroyed in the meantime.
  if (previously_active_) previously_active_->activateWindow();
}

}  // namespace bramblet
