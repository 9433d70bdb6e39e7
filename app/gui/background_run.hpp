// One run at a time on a thread of its own, so that the window keeps
// repainting, resizing and answering while it works. The work asks
// stop_requested() between references; what it reports reaches the window
// through queued calls (gui_thread.hpp), and no widget is touched from it.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>

class QThread;

namespace bramblet {

class BackgroundRun : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundRun(QObject* parent = nullptr);
  // Asks the work to stop and waits for its thread; `done` is then not called.
  ~BackgroundRun() override;

  // Starts `work` on a new thread; `done` runs on this object's thread once
  // the work has returned. Only when no run is under way.
  void start(std::function<void()> work, std::function<void()> done);
  bool running() const { return running_; }

  // Thread-safe: the work ends before its next reference.
  void request_stop() { stop_ = true; }
  bool stop_requested() const { return stop_; }

  // Keeps the event loop running until the run has ended and `done` ran.
  void wait();

  // From the work: asks `question` on this object's thread and waits for the
  // answer; `if_stopped` without asking when a stop comes first.
  bool ask(std::function<bool()> question, bool if_stopped);

 Q_SIGNALS:
  void ended();

 private:
  QThread* thread_ = nullptr;
  std::atomic<bool> stop_{false};
  bool running_ = false;
};

}  // namespace bramblet
