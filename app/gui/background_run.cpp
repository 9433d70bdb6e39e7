/*
 * Runs one piece of work at a time on its own QThread and brings its end back to the owner's
 * thread. The thread's finished signal clears the running flag, calls the caller's callback and
 * then emits ended, which releases wait. In the other direction, the work can post a question to
 * the owner's thread and block on a future for the answer.
 */
#include "gui/background_run.hpp"

#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <future>
#include <memory>

#include "gui/gui_thread.hpp"

namespace bramblet {

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent) {}

BackgroundRun::~BackgroundRun() {
  if (thread_ == nullptr) return;
  request_stop();
  // The work never waits for this thread once a stop is asked for (see ask),
  // so joining here cannot lock up.
  thread_->wait();
  delete thread_;
}

void BackgroundRun::start(std::function<void()> work, std::function<void()> done) {
  if (running_) return;
  // The last thread object is kept until the next start. It signals finished shortly before it has
  // really ended, so it is joined before it is deleted.
  if (thread_ != nullptr) {
    thread_->wait();
    delete thread_;
  }
  running_ = true;
  stop_ = false;
  thread_ = QThread::create(std::move(work));
  connect(thread_, &QThread::finished, this, [this, done = std::move(done)] {
    // Cleared first, so that the callback already sees the run as over.
    running_ = false;
    done();
    Q_EMIT ended();
  });
  thread_->start();
}

void BackgroundRun::wait() {
  if (!running_) return;
  QEventLoop loop;
  connect(this, &BackgroundRun::ended, &loop, &QEventLoop::quit);
  if (running_) loop.exec();
}

bool BackgroundRun::ask(std::function<bool()> question, bool if_stopped) {
  auto answer = std::make_shared<std::promise<bool>>();
  auto given_up = std::make_shared<std::atomic<bool>>(false);
  std::future<bool> answered = answer->get_future();
  post_to(this, [answer, given_up, question = std::move(question), if_stopped] {
    answer->set_value(*given_up ? if_stopped : question());
  });
  // Wakes every 20 ms to check for a stop, because the owner's thread may be blocked joining this
  // one and then never reaches the posted question.
  while (answered.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (stop_requested()) {
      *given_up = true;
      return if_stopped;
    }
  }
  return answered.get();
}

}  // namespace bramblet
