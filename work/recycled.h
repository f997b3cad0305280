// Buffers handed back for reuse between threads: a chunk's megabytes are allocated once, not
// once a chunk, which would cost a page fault for every page of every chunk.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace orvalgrid {

template <class T>
class Recycled {
 public:
  // One handed back before, as it was left, or a new one.
  T Get() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (free_.empty()) return T();
    T taken = std::move(free_.back());
    free_.pop_back();
    return taken;
  }

  void Give(T&& buffer) {
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(std::move(buffer));
  }

 private:
  std::mutex mutex_;
  std::vector<T> free_;
};

}  // namespace orvalgrid
