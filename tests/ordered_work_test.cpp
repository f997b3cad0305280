// The tool's ordered work: results handed on in the order of their jobs, a failure stopping
// the output where it happened, and no job's input kept once it has been computed.
#include "work/ordered_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvalgrid {
namespace {

// An input that counts how many of its kind are alive.
struct Input {
  static inline std::atomic<int> alive{0};
  int number;
  explicit Input(int n) : number(n) { ++alive; }
  Input(const Input& other) : number(other.number) { ++alive; }
  ~Input() { --alive; }
};

TEST(OrderedWork, HandsOnInOrderAndLetsGoOfEachInput) {
  std::vector<int> handed;
  int mostAlive = 0;
  {
    OrderedWork work([&](int result) {
      handed.push_back(result);
      mostAlive = std::max(mostAlive, Input::alive.load());
    });
    for (int i = 0; i < 2000; ++i) {
      // Later jobs finish first, and still wait for their turn.
      work.Add([input = Input(i)] {
        if (input.number % 3 == 0) std::this_thread::yield();
        return input.number;
      });
    }
    work.Finish();
  }
  std::vector<int> expected(2000);
  for (int i = 0; i < 2000; ++i) expected[i] = i;
  EXPECT_EQ(handed, expected);
  EXPECT_EQ(Input::alive.load(), 0);
  // Those under way, and one being added.
  const int bound = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) + 2;
  EXPECT_LE(mostAlive, bound);
}

// Job 40 fails: the results before it are handed on, none after it, whatever finished first.
TEST(OrderedWork, AFailedJobStopsTheOutputWhereItHappened) {
  std::vector<int> handed;
  std::string failure;
  try {
    OrderedWork work([&](int result) { handed.push_back(result); });
    for (int i = 0; i < 200; ++i) {
      work.Add([i] {
        if (i == 40) throw std::runtime_error("line 40: no memory");
        return i;
      });
    }
    work.Finish();
  } catch (const std::runtime_error& e) {
    failure = e.what();
  }
  EXPECT_EQ(failure, "line 40: no memory");
  std::vector<int> expected(40);
  for (int i = 0; i < 40; ++i) expected[i] = i;
  EXPECT_EQ(handed, expected);
}

}  // namespace
}  // namespace orvalgrid
