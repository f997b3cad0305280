#include "map/land.h"

#include <cstddef>
#include <cstdint>

#include "map/land_data.h"

namespace orvalgrid {
namespace {

// The file's numbers are little-endian 16-bit: a ring's count of points, then each point's
// longitude and latitude in hundredths of a degree.
std::uint16_t Unsigned16(std::size_t at) {
  return static_cast<std::uint16_t>(kLandData[at] | kLandData[at + 1] << 8);
}

double Degrees(std::size_t at) { return static_cast<std::int16_t>(Unsigned16(at)) / 100.0; }

std::vector<std::vector<Vec3>> Decoded() {
  std::vector<std::vector<Vec3>> rings;
  for (std::size_t at = 0; at + 2 <= kLandDataSize;) {
    const std::size_t count = Unsigned16(at);
    at += 2;
    std::vector<Vec3>& ring = rings.emplace_back();
    for (std::size_t i = 0; i < count && at + 4 <= kLandDataSize; ++i, at += 4) {
      ring.push_back(UnitVector({Degrees(at + 2), Degrees(at)}));
    }
  }
  return rings;
}

}  // namespace

const std::vector<std::vector<Vec3>>& LandRings() {
  static const std::vector<std::vector<Vec3>> rings = Decoded();
  return rings;
}

}  // namespace orvalgrid
