// The map from any positions and times, poles and exact antipodes among them: every point drawn
// is a number inside the picture, and no outline crosses the disc.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "map/draw_map.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

// Reads the input's bytes in turn; zeros once they are used up.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint16_t Next16() {
    std::uint16_t value = 0;
    for (int i = 0; i < 2; ++i) value = static_cast<std::uint16_t>(value << 8 | Next8());
    return value;
  }
  std::uint8_t Next8() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A position from four bytes: the ends of the ranges, the poles and the 180th meridian, exactly.
LatLon PositionOf(Bytes& bytes) {
  return {-90 + 180.0 * bytes.Next16() / 65535, -180 + 360.0 * bytes.Next16() / 65535};
}

double Length(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const std::uint8_t flags = bytes.Next8();
  MapContent content;
  content.centre = MapMark{PositionOf(bytes), "A"};
  LatLon target = PositionOf(bytes);
  if (flags & 1) {  // the centre's antipode, exactly
    target = {-content.centre->position.latitude, content.centre->position.longitude + 180};
  }
  if (flags & 2) content.target = MapMark{target, "B"};
  if (flags & 4) content.nightAt = static_cast<std::int64_t>(bytes.Next16()) * bytes.Next16() * 60;
  content.contacts.push_back(PositionOf(bytes));
  content.caption = {"caption"};
  const int width = 100 + bytes.Next8(), height = 100 + bytes.Next8();

  const Picture picture = DrawMap(content, width, height);
  double radius = 0;
  Point disc{};
  for (const Shape& shape : picture.shapes) {
    if (shape.ink == Ink::kSea) {
      disc = {width / 2.0, 0};
      for (const Point& p : shape.paths[0]) disc.y += p.y / shape.paths[0].size();
      radius = Length(disc, shape.paths[0][0]);
    }
  }
  Require(radius > 0, "no sea");
  for (const Shape& shape : picture.shapes) {
    const bool outline = shape.ink == Ink::kLand || shape.ink == Ink::kNightSea ||
                         shape.ink == Ink::kGraticule;
    for (const Polyline& path : shape.paths) {
      for (std::size_t i = 0; i < path.size(); ++i) {
        const Point& p = path[i];
        Require(std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -1 && p.y >= -1 &&
                    p.x <= width + 1 && p.y <= height + 1,
                "a point outside the picture in shape " + std::to_string(int(shape.ink)));
        if (outline && i > 0) {
          Require(Length(path[i - 1], p) < 0.05 * radius + 1,
                  "an outline across the disc in shape " + std::to_string(int(shape.ink)));
        }
      }
    }
  }
  return 0;
}
