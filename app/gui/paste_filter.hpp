// Ctrl+V in the input entry: a list on the clipboard (HTML, or text of more
// than one line) becomes the input; a single line, such as a path, is pasted
// into the entry as usual.
#pragma once

#include <QObject>

class QMimeData;

namespace bramblet {

// Whether the clipboard holds a list rather than a path.
bool holds_list(const QMimeData* data);

class PasteFilter final : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void watch(QObject* target) { target->installEventFilter(this); }

 Q_SIGNALS:
  void list_pasted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace bramblet
