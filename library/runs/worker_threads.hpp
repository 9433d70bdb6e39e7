// A fixed set of threads that run the tasks handed to them, first come first
// served, for the whole of a run. A thread started for each block would pay
// again for its start and for the first touches of its stack, its allocator
// arena and its regular-expression scratch space.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bramblet {

class WorkerThreads {
 public:
  explicit WorkerThreads(std::size_t count);
  // Tasks not yet begun are dropped (their futures report a broken promise);
  // those under way are waited for.
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  // Runs `work` on one of the threads; its result or exception comes through
  // the future.
  template <class Work>
  auto run(Work work) -> std::future<decltype(work())> {
    using Result = decltype(work());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    post([task] { (*task)(); });
    return result;
  }

 private:
  void post(std::function<void()> task);
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace bramblet
