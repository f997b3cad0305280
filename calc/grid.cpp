#include "calc/grid.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "calc/locator.h"

namespace orvalgrid {
namespace {

// The smallest cell, an extended subsquare, in each axis: 1/2880 degree of longitude and 1/5760
// of latitude; both axes then count 1,036,800 cells from the south and west edges.
constexpr GridInteger kLongitudeUnitsPerDegree = 2880;
constexpr GridInteger kLatitudeUnitsPerDegree = 5760;
constexpr GridInteger kCells = 360 * kLongitudeUnitsPerDegree;
static_assert(kCells == 180 * kLatitudeUnitsPerDegree, "both axes count the same cells");

// The characters of each pair: those of the six-character layout, its square's and subsquare's
// again for the extended square and subsquare.
constexpr const LocatorPosition& PairLayout(int pair) {
  return kLocatorLayout[2 * (pair < kLocatorLength / 2 ? pair : pair - 2)];
}

// The size of each pair's cell, in smallest cells.
constexpr std::array<GridInteger, kMaxLocatorLength / 2> kCellSizes = {
    kCells / 18, kCells / 180, kCells / 4320, kCells / 43200, 1};

struct Level {
  char first;
  int count;
  GridInteger cell;
};

constexpr Level LevelOf(int pair) {
  const LocatorPosition& layout = PairLayout(pair);
  return {layout.first, layout.last - layout.first + 1, kCellSizes[pair]};
}

// The smallest cells from the edge to the point, value + offset degrees, rounded down; the
// value is not below -offset.
GridInteger UnitsFrom(const ExactDegrees& value, int offset, GridInteger unitsPerDegree) {
  const GridInteger units =
      (value.numerator + offset * value.denominator) * unitsPerDegree / value.denominator;
  return std::min(units, kCells - 1);  // the far edge belongs to the last cell
}

ExactDegrees Centre(GridInteger start, GridInteger cell, int offset, GridInteger unitsPerDegree) {
  // In half cells, so that the centre is whole.
  return {2 * start + cell - 2 * offset * unitsPerDegree, 2 * unitsPerDegree};
}

}  // namespace

std::string LocatorOf(const ExactDegrees& latitude, const ExactDegrees& longitude, int length) {
  const GridInteger lon = UnitsFrom(longitude, 180, kLongitudeUnitsPerDegree);
  const GridInteger lat = UnitsFrom(latitude, 90, kLatitudeUnitsPerDegree);
  std::string locator;
  for (int level = 0; level < length / 2; ++level) {
    const Level l = LevelOf(level);
    locator += static_cast<char>(l.first + static_cast<int>(lon / l.cell % l.count));
    locator += static_cast<char>(l.first + static_cast<int>(lat / l.cell % l.count));
  }
  return locator;
}

std::optional<GridCentre> CentreOf(std::string_view locator) {
  if (locator.size() < 2 || locator.size() > kMaxLocatorLength || locator.size() % 2 != 0) {
    return std::nullopt;
  }
  GridInteger lon = 0, lat = 0, cell = kCells;
  for (std::size_t level = 0; level < locator.size() / 2; ++level) {
    const Level l = LevelOf(static_cast<int>(level));
    const auto step = [&](char c) -> std::optional<int> {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      const int n = c - l.first;
      if (n < 0 || n >= l.count) return std::nullopt;
      return n;
    };
    const std::optional<int> x = step(locator[2 * level]), y = step(locator[2 * level + 1]);
    if (!x || !y) return std::nullopt;
    lon += *x * l.cell;
    lat += *y * l.cell;
    cell = l.cell;
  }
  return GridCentre{Centre(lat, cell, 90, kLatitudeUnitsPerDegree),
                    Centre(lon, cell, 180, kLongitudeUnitsPerDegree)};
}

std::string SixDecimals(const ExactDegrees& value) {
  constexpr GridInteger kMillion = 1000000;
  const bool negative = value.numerator < 0;
  const GridInteger magnitude = negative ? -value.numerator : value.numerator;
  const GridInteger millionths = (2 * magnitude * kMillion + value.denominator) /
                                 (2 * value.denominator);  // half away from zero
  char text[48];
  std::snprintf(text, sizeof text, "%s%llu.%06llu", negative && millionths != 0 ? "-" : "",
                static_cast<unsigned long long>(millionths / kMillion),
                static_cast<unsigned long long>(millionths % kMillion));
  return text;
}

ExactDegrees ExactOf(Extended value) {
  // significand * 2^(exponent - 63): the fraction's bits go to the denominator, less the
  // significand's trailing zeros.
  const ExtendedBits bits = Decompose(value);
  if (bits.significand == 0) return {};
  GridInteger numerator = static_cast<GridInteger>(bits.significand);
  int shift = 63 - bits.Exponent();
  for (; shift > 0 && (numerator & 1) == 0; --shift) numerator >>= 1;
  const GridInteger denominator = shift > 0 ? GridInteger{1} << shift : 1;
  if (shift < 0) numerator <<= -shift;
  return {bits.Negative() ? -numerator : numerator, denominator};
}

}  // namespace orvalgrid
