/*
 * Takes the paste key away from a watched widget when the clipboard holds a list, and emits a
 * signal instead.
 */
#include "gui/paste_filter.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

namespace bramblet {

bool holds_list(const QMimeData* data) {
  if (data == nullptr) return false;
  if (data->hasHtml()) return true;
  // Trimmed first, so that a path copied with its line end still counts as one line.
  return data->hasText() && data->text().trimmed().contains(QLatin1Char('\n'));
}

bool PasteFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste) && holds_list(QGuiApplication::clipboard()->mimeData())) {
      // Accepting the override makes Qt deliver the key as a key press; signalling on both would
      // report one paste twice.
      if (event->type() == QEvent::KeyPress) Q_EMIT list_pasted();
      event->accept();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace bramblet
