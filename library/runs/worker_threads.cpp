/*
 * Threads loop in work(), taking the oldest task that post() queued under the mutex, until the
 * destructor closes the queue and joins them.
 */
#include "runs/worker_threads.hpp"

#include <utility>

namespace bramblet {

WorkerThreads::WorkerThreads(std::size_t count) {
  threads_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

WorkerThreads::~WorkerThreads() {
  std::deque<std::function<void()>> dropped;
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
    // Swapped out so that the dropped tasks are destroyed without the lock held, after the joins.
    dropped.swap(tasks_);
  }
  ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerThreads::post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void WorkerThreads::work() {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return closing_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Run unlocked, so other threads can take tasks meanwhile.
    task();
  }
}

}  // namespace bramblet
