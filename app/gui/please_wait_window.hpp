// The small window shown while the journal list loads: the program does not
// respond meanwhile, so it says why. On X11 it is a splash window.
#pragma once

#include <QPointer>
#include <QWidget>

namespace bramblet {

class PleaseWaitWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the window centred over `over` and draws it at once.
  explicit PleaseWaitWindow(QWidget* over);
  // Closes the window and lets the windowing system catch up.
  ~PleaseWaitWindow() override;

 private:
  // Gets the keyboard back afterwards, so that its shortcuts keep working.
  QPointer<QWidget> previously_active_;
};

}  // namespace bramblet
