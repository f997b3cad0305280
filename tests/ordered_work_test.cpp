// The tool's ordered work: results handed on in the order of their jobs within the limits of
// bytes and workers, a failure stopping the output where it happened, and no job's input kept
// once it has been computed.
#include "work/ordered_work.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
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

// What is under way is bounded by the bytes its jobs hold, and by the workers, one job each and
// one more: with 64 workers given, as on a large machine, the bytes alone hold it. The first job
// waits until as many as may be are under way, so that more would show.
TEST(OrderedWork, HandsOnInOrderWithinItsLimits) {
  if (!kHaveThreads) GTEST_SKIP() << "without threads each job is handed on as it is added";
  constexpr std::size_t kJob = 1 << 20;
  const struct {
    WorkLimits limits;
    int most;  // jobs under way at once
  } rows[] = {
      {{64, 8 * kJob}, 8},      // the bytes bound it
      {{3, 1000 * kJob}, 4},    // the workers do
      {{64, kJob / 2}, 1},      // a job larger than the bytes runs alone
      {{64, 8 * kJob + 1}, 8},  // a ninth job does not fit in a byte
  };
  for (const auto& row : rows) {
    std::vector<int> handed;
    std::atomic<int> added{0}, handedOn{0};
    int mostUnderWay = 0;
    {
      OrderedWork work(
          [&](int result) {
            handed.push_back(result);
            ++handedOn;
          },
          row.limits);
      for (int i = 0; i < 200; ++i) {
        work.Add(
            [&, input = Input(i)] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
              while (input.number == 0 && added - handedOn < row.most &&
                     std::chrono::steady_clock::now() < deadline) {
                std::this_thread::yield();
              }
              if (input.number % 3 == 0) std::this_thread::yield();  // later ones finish first
              return input.number;
            },
            kJob);
        mostUnderWay = std::max(mostUnderWay, ++added - handedOn);
      }
      work.Finish();
    }
    std::vector<int> expected(200);
    for (int i = 0; i < 200; ++i) expected[i] = i;
    EXPECT_EQ(handed, expected) << row.most;
    EXPECT_EQ(Input::alive.load(), 0) << row.most;
    EXPECT_EQ(mostUnderWay, row.most)
        << row.limits.workers << " workers, " << row.limits.bytes << " bytes";
  }
}

// Job 40 fails: the results before it are handed on, none after it, whatever finished first.
TEST(OrderedWork, AFailedJobStopsTheOutputWhereItHappened) {
  std::vector<int> handed;
  std::string failure;
  try {
    OrderedWork work([&](int result) { handed.push_back(result); }, WorkLimits{64, 1 << 20});
    for (int i = 0; i < 200; ++i) {
      work.Add(
          [i] {
            if (i == 40) throw std::runtime_error("line 40: no memory");
            return i;
          },
          1);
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

// A control group's quota in whole processors, rounded up: part of one is still one to run on.
TEST(WorkLimits, ReadsAControlGroupsQuota) {
  const struct {
    const char* text;
    std::optional<unsigned> processors;
  } rows[] = {
      {"200000 100000", 2}, {"150000 100000", 2}, {"50000 100000", 1}, {"1000 100000", 1},
      {"max 100000", {}},   {"-1 100000", {}},    {"100000 0", {}},    {"", {}},
      {"100000", {}},       {"1e5 100000", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(QuotaProcessors(row.text), row.processors) << row.text;
}

#if defined(__linux__)
// A process held to some processors (taskset, a container's cpuset) has that many workers,
// whatever the machine has.
TEST(WorkLimits, TakesTheProcessorsThisProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned held = UsableProcessors();
  const WorkLimits limits = MachineWorkLimits();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(held, 1u);
  EXPECT_EQ(limits.workers, 1u);
  EXPECT_EQ(limits.bytes, kBytesInFlight);
  EXPECT_LE(UsableProcessors(), static_cast<unsigned>(CPU_COUNT(&all)));
}
#endif

}  // namespace
}  // namespace orvalgrid
