// The small window shown while the journal list loads on the run's thread,
// so that the user knows why the run has not started yet. On X11 it is a
// splash window.
#pragma once

#include <QPointer>
#include <QWidget>

namespace bramblet {

class PleaseWaitWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the window centred over `over`.
  explicit PleaseWaitWindow(QWidget* over);
  // Closes the window.
  ~PleaseWaitWindow() override;

 private:
  // Gets the keyboard back afterwards, so that its shortcuts keep working.
  QPointer<QWidget> previously_active_;
};

}  // namespace bramblet
