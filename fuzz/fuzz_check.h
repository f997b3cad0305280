// What the fuzz targets share: a failed property stops the run with a message, as a crash
// that libFuzzer keeps as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvalgrid::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "property failed: %s\n", what.c_str());
  std::abort();
}

inline void Require(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

}  // namespace orvalgrid::fuzz
