// The sun and the moon at both ends of a path (--sun, --moon): the times and the direction as
// lines, and batch lines of pairs; with --call, the second end a call's country.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace orvalgrid {

// Which body, and when: for the sun the UTC day that holds the time, for the moon the time
// itself and its UTC day; and whether the second end is a call's country, from which file.
struct AlmanacOptions {
  enum class Body { kSun, kMoon } body = Body::kSun;
  std::int64_t time = 0;  // seconds since 1970-01-01 00:00 UTC
  bool toCall = false;
  std::optional<std::string> countryFile;  // --country-file
};

// Writes the almanac's lines for the true centres of two locators of any length ("Sunrise 1:
// 07:12 UTC", ...), or of a locator and a call's country, which a last line says ("Place 2:
// the country's place (Romania), not the station's"). Says on err what is wrong with a locator
// or a call. Returns the exit status: 0, or 1 when a locator or a call was not understood or the
// country file could not be read.
int ShowAlmanac(std::string_view locator1, std::string_view second, const AlmanacOptions& options,
                std::FILE* out, std::FILE* err);

// Batch lines "LOC1 LOC2" (with --call "LOC1 CALL") from the file descriptor in: LOC1, LOC2 or
// the call (upper-cased) and the almanac's fields; a line not understood keeps its first two,
// the rest empty. Returns the exit status as RunBatch does.
int RunAlmanacBatch(const AlmanacOptions& options, int in, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
