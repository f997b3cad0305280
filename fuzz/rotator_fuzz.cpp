// The rotator daemon's replies, from any bytes: read or refused with a sentence, never more; a
// range read holds its azimuths, and the azimuth chosen in it points where the bearing does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "rotator/azimuth.h"
#include "rotator/line_channel.h"
#include "rotator/protocol.h"

using namespace orvalgrid;
using namespace orvalgrid::rotator;
using fuzz::Require;

namespace {

// The lines of a reply as the channel hands them over: without their LF, a CR before it dropped.
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return lines;
}

void RequireSentence(const RotatorError& e) {
  Require(std::string_view(e.what()).size() > 10,
          std::string("a failure without a sentence: ") + e.what());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = Lines(bytes);
  try {
    CheckReport(lines.empty() ? std::string() : lines[0], "turning");
  } catch (const RotatorError& e) {
    RequireSentence(e);
  }
  try {
    ParseAddress(bytes, kDefaultPort);
  } catch (const RotatorError& e) {
    RequireSentence(e);
  }
  Position position{};
  try {
    position = ParsePosition(std::vector<std::string>(
        lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 2)));
  } catch (const RotatorError& e) {
    RequireSentence(e);
  }
  try {
    const Range range = ParseRange(lines);
    Require(range.minTenths <= range.maxTenths, "a range that holds no azimuth");
    const int bearing = static_cast<int>(size % 3600);
    if (const auto azimuth = NearestEquivalent(bearing, range, position.azimuth)) {
      Require(*azimuth >= range.minTenths && *azimuth <= range.maxTenths,
              "an azimuth out of range");
      Require(((*azimuth - bearing) % 3600 + 3600) % 3600 == 0, "an azimuth another way");
    } else {
      Require(range.maxTenths - range.minTenths < 3600, "no azimuth in a whole turn");
    }
  } catch (const RotatorError& e) {
    RequireSentence(e);
  }
  return 0;
}
