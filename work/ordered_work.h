// Work in order on every core: jobs run while the next ones are read, and their results are
// handed on in the order the jobs came, each by the thread that computed it once the one before
// has been handed on; so the reading thread does nothing but read. At most one job per core and
// one more are under way, and a job lets go of its input once computed and of the job before it
// once that one is handed on, so memory stays the same however long the input. Where there are
// no threads (WebAssembly without them), each job runs and is handed on as it is added.
//
// A job that fails hands nothing on, and neither does any job after it: the output stops where
// the failure happened, and the failure comes out of Add or Finish.
#pragma once

#include <algorithm>
#include <deque>
#include <future>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace orvalgrid {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

template <class HandOn>
class OrderedWork {
 public:
  explicit OrderedWork(HandOn handOn)
      : handOn_(std::move(handOn)), workers_(std::max(1u, std::thread::hardware_concurrency())) {}
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  ~OrderedWork() {
    for (const std::shared_future<void>& job : pending_) job.wait();
  }

  // Starts the job, after waiting for the oldest when enough are under way. A job's exception
  // comes out of Add or Finish.
  template <class Job>
  void Add(Job&& job) {
    if constexpr (!kHaveThreads) {
      auto result = job();
      handOn_(result);
      return;
    }
    std::shared_future<void> previous =
        pending_.empty() ? std::shared_future<void>() : pending_.back();
    // The job's state lives as long as its future: what it holds is released by hand.
    auto run = [this, job = std::optional<std::decay_t<Job>>(std::forward<Job>(job)),
                previous = std::move(previous)]() mutable {
      auto result = (*job)();
      job.reset();
      const std::shared_future<void> before = std::move(previous);
      if (before.valid()) before.get();  // its failure is this one's
      handOn_(result);
    };
    pending_.push_back(std::async(std::launch::async, std::move(run)).share());
    if (pending_.size() > workers_) WaitForOldest();
  }

  // Waits until every result is handed on.
  void Finish() {
    while (!pending_.empty()) WaitForOldest();
  }

 private:
  void WaitForOldest() {
    const std::shared_future<void> oldest = std::move(pending_.front());
    pending_.pop_front();
    oldest.get();
  }

  HandOn handOn_;
  std::size_t workers_;
  std::deque<std::shared_future<void>> pending_;
};

}  // namespace orvalgrid
