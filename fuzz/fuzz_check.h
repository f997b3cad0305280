// What the fuzz targets share: a failed property stops the run with a message, as a crash
// that libFuzzer keeps as a finding.
#pragma once

#include <cstdint>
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

// Each line of a log's messages names its record ("record 7 (byte 2310): ..."), one of the
// records read.
inline void RequireRecordMessages(const std::string& messages, std::uint64_t recordsRead) {
  for (std::size_t start = 0; start < messages.size();) {
    const std::size_t end = messages.find('\n', start);
    Require(end != std::string::npos && messages.compare(start, 7, "record ") == 0,
            "a message without its record");
    Require(std::strtoull(messages.c_str() + start + 7, nullptr, 10) <= recordsRead,
            "a message about a record never read");
    start = end + 1;
  }
}

}  // namespace orvalgrid::fuzz
