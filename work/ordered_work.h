// Work in order on every core: jobs run on a few kept threads while the next ones are read, and
// their results are handed on in the order the jobs came, each by the thread that computed it
// once the one before has been handed on; so the reading thread does nothing but read. What is
// under way is bounded twice: by the workers, one job each and one more waiting for its turn to
// hand on, and by the bytes that the jobs under way say they hold, input and result together, until
// handed on. A job lets go of its input once computed and of the job before it once that one is
// handed on, so memory stays the same however long the input and however many the cores. Where
// there are no threads (WebAssembly without them), each job runs and is handed on as it is added.
//
// A job that fails hands nothing on, and neither does any job after it: the output stops where
// the failure happened, and the failure comes out of Add or Finish.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "work/work_limits.h"

namespace orvalgrid {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

template <class HandOn>
class OrderedWork {
 public:
  OrderedWork(HandOn handOn, const WorkLimits& limits)
      : handOn_(std::move(handOn)), limits_(limits) {}
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  ~OrderedWork() {
    for (const Pending& job : pending_) job.done.wait();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Starts the job, which holds about `bytes` until its result is handed on, after waiting for
  // the oldest while the workers are all taken or the bytes would pass the limits; a job larger
  // than the limits runs alone. A job's exception comes out of Add or Finish.
  template <class Job>
  void Add(Job&& job, std::size_t bytes) {
    if constexpr (!kHaveThreads) {
      auto result = job();
      handOn_(result);
      return;
    }
    while (!pending_.empty() &&
           (pending_.size() > limits_.workers || held_ + bytes > limits_.bytes)) {
      WaitForOldest();
    }
    std::shared_future<void> previous =
        pending_.empty() ? std::shared_future<void>() : pending_.back().done;
    std::packaged_task<void()> task([this,
                                     job = std::optional<std::decay_t<Job>>(std::forward<Job>(job)),
                                     previous = std::move(previous)]() mutable {
      auto result = (*job)();
      job.reset();
      const std::shared_future<void> before = std::move(previous);
      if (before.valid()) before.get();  // its failure is this one's
      handOn_(result);
    });
    pending_.push_back({task.get_future().share(), bytes});
    held_ += bytes;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(task));
    }
    // The workers are started as work comes for them, and kept: a thread a job would cost the
    // reading thread more than a small job takes.
    if (threads_.size() < limits_.workers) threads_.emplace_back([this] { Serve(); });
    ready_.notify_one();
  }

  // Waits until every result is handed on.
  void Finish() {
    while (!pending_.empty()) WaitForOldest();
  }

 private:
  struct Pending {
    std::shared_future<void> done;
    std::size_t bytes;
  };

  void WaitForOldest() {
    const Pending oldest = std::move(pending_.front());
    pending_.pop_front();
    held_ -= oldest.bytes;
    oldest.done.get();
  }

  // A worker: runs the jobs in the order they came, so that the one a job waits for to hand on
  // has always been taken before it.
  void Serve() {
    while (true) {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      std::packaged_task<void()> task = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      task();  // what the job holds goes with the task, here
    }
  }

  HandOn handOn_;
  WorkLimits limits_;
  std::deque<Pending> pending_;  // in the order of the jobs, up to the oldest not handed on
  std::size_t held_ = 0;         // by the jobs pending

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<void()>> queue_;  // jobs no worker has taken yet
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace orvalgrid
