// How much work runs at once: the threads that compute, and the bytes that the jobs under way
// and their results not yet handed on may hold together. Memory is bounded by the bytes, never
// by a count of jobs per core, so that a machine with many cores needs no more of it than one
// with two.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orvalgrid {

struct WorkLimits {
  unsigned workers = 1;
  std::size_t bytes = 0;

  // What one job may hold so that every worker, and one job waiting for its turn to hand on,
  // can be under way at once.
  std::size_t JobShare() const { return bytes / (workers + 1); }
};

// Past so many threads the streaming modes go no faster: the one thread that reads, and the
// results handed on one after the other, set their pace there.
inline constexpr unsigned kMostWorkers = 32;

// What the streaming modes hold in flight: enough for every worker to take chunks whose
// threads cost little beside their work, and far below what a user notices.
inline constexpr std::size_t kBytesInFlight = std::size_t{32} << 20;

// The processors this process may run on: those of its affinity mask, fewer where its control
// group's CPU quota allows fewer; at least 1.
unsigned UsableProcessors();

// The workers for this process (UsableProcessors, at most kMostWorkers) and kBytesInFlight.
WorkLimits MachineWorkLimits();

// The processors a control group's CPU quota allows, from its quota and period in microseconds
// as cgroup v2's cpu.max gives them ("150000 100000": 1.5 processors, taken as 2), or cgroup v1's
// quota and period put together so; none where no quota is set ("max 100000", or v1's "-1
// 100000") or the text is not one.
std::optional<unsigned> QuotaProcessors(std::string_view quotaAndPeriod);

}  // namespace orvalgrid
