// The rotator daemon's replies, from any bytes: cut into lines as the connection cuts them (no
// byte lost between them), read or refused with a sentence, never more; a range read holds its
// azimuths, and the azimuth chosen in it points where the bearing does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "net/line_framer.h"
#include "rotator/azimuth.h"
#include "rotator/protocol.h"

using namespace orvalgrid;
using namespace orvalgrid::rotator;
using fuzz::Require;

namespace {

// The lines of a reply as the connection hands them over, its bytes arriving in two parts; what
// follows the last LF, still pending, as a last line. No byte is lost: each line took its own and
// its LF, and at most a CR before it.
std::vector<std::string> Lines(std::string_view bytes) {
  net::LineFramer framer;
  std::vector<std::string> lines;
  std::size_t taken = 0;
  for (const std::string_view part :
       {bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2)}) {
    framer.Add(part);
    for (std::optional<std::string> line; (line = framer.Next());) {
      taken += line->size() + 1;
      lines.push_back(std::move(*line));
    }
  }
  const std::size_t pending = framer.Pending();
  Require(taken + pending <= bytes.size() && bytes.size() - pending - taken <= lines.size(),
          "bytes lost between the lines");
  if (pending > 0) lines.emplace_back(bytes.substr(bytes.size() - pending));
  return lines;
}

void RequireSentence(const net::NetworkError& e) {
  Require(std::string_view(e.what()).size() > 10,
          std::string("a failure without a sentence: ") + e.what());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = Lines(bytes);
  try {
    CheckReport(lines.empty() ? std::string() : lines[0], "turning");
  } catch (const net::NetworkError& e) {
    RequireSentence(e);
  }
  try {
    DaemonAddress(bytes);
  } catch (const net::NetworkError& e) {
    RequireSentence(e);
  }
  Position position{};
  try {
    position = ParsePosition(std::vector<std::string>(
        lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 2)));
  } catch (const net::NetworkError& e) {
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
  } catch (const net::NetworkError& e) {
    RequireSentence(e);
  }
  return 0;
}
