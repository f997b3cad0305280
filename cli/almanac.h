// The sun and the moon at both ends of a path (--sun, --moon): the times and the direction as
// lines, and batch lines of pairs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "cli/batch.h"

namespace orvalgrid {

// Which body, and when: for the sun the UTC day that holds the time, for the moon the time
// itself and its UTC day.
struct AlmanacOptions {
  enum class Body { kSun, kMoon } body = Body::kSun;
  std::int64_t time = 0;  // seconds since 1970-01-01 00:00 UTC
};

// Writes the almanac's lines for the true centres of two locators of any length ("Sunrise 1:
// 07:12 UTC", ...). Says on err what is wrong with a locator. Returns the exit status: 0, or 1
// when a locator was not understood.
int ShowAlmanac(std::string_view locator1, std::string_view locator2, const AlmanacOptions& options,
                std::FILE* out, std::FILE* err);

// Batch lines "LOC1 LOC2": LOC1, LOC2 (upper-cased) and the almanac's fields; a line not
// understood keeps its locators, the rest empty.
std::unique_ptr<LineHandler> AlmanacLines(const AlmanacOptions& options);

}  // namespace orvalgrid
