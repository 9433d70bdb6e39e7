/*
 * Catches drags over the watched widgets and passes the path of a dropped local file to a
 * callback. Enter and move events are accepted when the first item is a local file; a drop with
 * one calls the callback and is swallowed, so the widget does not handle it as well. Other events
 * go on to the widget.
 */
#include "gui/file_drop_filter.hpp"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace bramblet {
namespace {

// The first dragged item when it is a local file; empty otherwise.
QString dropped_file(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  // Only the first item counts: dropping a.txt and b.txt together gives a.txt.
  if (urls.isEmpty() || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile();
}

}  // namespace

FileDropFilter::FileDropFilter(std::function<void(const QString&)> on_file, QObject* parent)
    : QObject(parent), on_file_(std::move(on_file)) {}

void FileDropFilter::watch(QWidget* widget) {
  widget->setAcceptDrops(true);
  widget->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (dropped_file(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = dropped_file(drop->mimeData());
      if (file.isEmpty()) break;
      drop->acceptProposedAction();
      on_file_(file);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace bramblet
