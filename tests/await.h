// Waiting in a test for a condition, never for a fixed time: checked every 20 ms for up to the
// time given.
#pragma once

#include <chrono>
#include <thread>

namespace orvalgrid::testing {

// Whether the condition held within the limit.
template <class Condition>
bool Await(Condition&& holds, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace orvalgrid::testing
