// Handing work from a run's thread to the window's thread: widgets are
// touched on the window's thread only.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <utility>

namespace bramblet {

inline bool on_gui_thread() {
  return QCoreApplication::instance() == nullptr ||
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Runs `work` on the thread of `context` later, in order with the other
// posted work; dropped when `context` is gone by then.
template <class Work>
void post_to(QObject* context, Work&& work) {
  QMetaObject::invokeMethod(context, std::forward<Work>(work), Qt::QueuedConnection);
}

}  // namespace bramblet
