/*
 * Works out how many workers this process can usefully run and pairs the number with a fixed bound
 * on bytes. The count starts from the processors the process may be scheduled on; on Linux the CPU
 * quota of its control groups can lower it further. A quota file that is absent or doesn't parse
 * counts as no quota, so nothing here reports an error.
 */
#include "work/work_limits.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace orvalgrid {
namespace {

// The whole text must be digits: "max" in cgroup v2 and "-1" in v1, which both mean no quota, come
// back empty, as does a number too large for the type.
std::optional<unsigned long long> WholeNumber(std::string_view text) {
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

#if defined(__linux__)

// The smaller of two quotas, where either is set.
std::optional<unsigned> Least(std::optional<unsigned> a, std::optional<unsigned> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The quota of the control group at the path below the hierarchy's mount, or of the closest
// group above it that sets one: a group takes no more than its parents allow.
std::optional<unsigned> GroupQuota(const std::string& mount, std::string path, bool v2) {
  std::optional<unsigned> least;
  while (true) {
    const std::string dir = mount + path;
    // v1 keeps quota and period in two files; joined by a space they take the form of v2's single
    // line.
    const std::optional<unsigned> quota =
        v2 ? QuotaProcessors(FirstLine(dir + "/cpu.max"))
           : QuotaProcessors(FirstLine(dir + "/cpu.cfs_quota_us") + " " +
                             FirstLine(dir + "/cpu.cfs_period_us"));
    least = Least(least, quota);
    // "/a/b" is read first, then "/a", then the mount itself with an empty path, which ends the
    // loop.
    const std::size_t slash = path.find_last_of('/');
    if (path.empty() || slash == std::string::npos) return least;
    path.resize(slash);
  }
}

// The quota that the process's control groups set, cgroup v2's or v1's, where either does.
std::optional<unsigned> ControlGroupQuota() {
  std::ifstream groups("/proc/self/cgroup");
  std::optional<unsigned> least;
  // "0::/user.slice/..." for v2; "4:cpu,cpuacct:/docker/..." for v1's CPU controller.
  for (std::string line; std::getline(groups, line);) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string_view controllers =
        std::string_view(line).substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    // Otherwise the mount's own files would be read twice, once for "/" and once for the empty
    // path.
    if (path == "/") path.clear();
    std::optional<unsigned> quota;
    if (controllers.empty()) {
      quota = GroupQuota("/sys/fs/cgroup", path, true);
    } else if (controllers == "cpu" || controllers.find("cpu,") == 0 ||
               controllers.find(",cpu") != std::string_view::npos) {
      quota = GroupQuota("/sys/fs/cgroup/cpu", path, false);
    }
    least = Least(least, quota);
  }
  return least;
}

unsigned AffinityProcessors() {
  cpu_set_t set;
  // The call fails where the kernel's processor mask is larger than cpu_set_t.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::thread::hardware_concurrency();
  return static_cast<unsigned>(CPU_COUNT(&set));
}

#elif defined(_WIN32)

unsigned AffinityProcessors() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
    return std::thread::hardware_concurrency();
  }
  unsigned count = 0;
  // Each step clears the lowest set bit: 1011, 1010, 1000, 0 counts three.
  for (; process != 0; process &= process - 1) ++count;
  return count;
}

#endif

}  // namespace

std::optional<unsigned> QuotaProcessors(std::string_view quotaAndPeriod) {
  const std::size_t space = quotaAndPeriod.find(' ');
  if (space == std::string_view::npos) return {};
  const auto quota = WholeNumber(quotaAndPeriod.substr(0, space));
  const auto period = WholeNumber(quotaAndPeriod.substr(space + 1));
  if (!quota || !period || *period == 0) return {};
  // Rounded up, so a part of a processor counts as one: 150000 over 100000 gives 2. A quota of 0
  // is raised to 1, and the upper bound keeps the cast in range.
  const unsigned long long whole = (*quota + *period - 1) / *period;
  return static_cast<unsigned>(std::clamp<unsigned long long>(whole, 1, 1u << 20));
}

unsigned UsableProcessors() {
#if defined(__linux__)
  unsigned count = AffinityProcessors();
  if (const std::optional<unsigned> quota = ControlGroupQuota()) count = std::min(count, *quota);
#elif defined(_WIN32)
  unsigned count = AffinityProcessors();
#else
  unsigned count = std::thread::hardware_concurrency();
#endif
  // hardware_concurrency may answer 0 for unknown; with no workers OrderedWork would start no
  // thread and wait forever for its first job.
  return std::max(1u, count);
}

WorkLimits MachineWorkLimits() {
  return {std::min(UsableProcessors(), kMostWorkers), kBytesInFlight};
}

}  // namespace orvalgrid
