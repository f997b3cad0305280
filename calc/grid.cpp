#include "calc/grid.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace orvalgrid {
namespace {

// The smallest cell, the last square, in each axis: 1/28800 degree of longitude and 1/57600 of
// latitude; both axes then count 10,368,000 cells from the south and west edges.
constexpr GridInteger kLongitudeUnitsPerDegree = 28800;
constexpr GridInteger kLatitudeUnitsPerDegree = 57600;
constexpr GridInteger kCells = 360 * kLongitudeUnitsPerDegree;
static_assert(kCells == 180 * kLatitudeUnitsPerDegree, "both axes count the same cells");

// The size of each pair's cell, in smallest cells.
constexpr std::array<GridInteger, kMaxLocatorLength / 2> kCellSizes = {
    kCells / 18, kCells / 180, kCells / 4320, kCells / 43200, kCells / 1036800, 1};

struct Level {
  char first;
  int count;
  GridInteger cell;
};

constexpr Level LevelOf(int pair) {
  const GridPair& layout = kGridPairs[pair];
  return {layout.first, layout.last - layout.first + 1, kCellSizes[pair]};
}

bool IsGridLength(std::size_t length) {
  return length >= 2 && length <= kMaxLocatorLength && length % 2 == 0;
}

// A character's number within its pair's range, any case; none outside it.
std::optional<int> Step(const Level& level, char c) {
  const int n = UpperCase(c) - level.first;
  if (n < 0 || n >= level.count) return std::nullopt;
  return n;
}

// A cell as the smallest cells from the south-west corner of the grid to its own, and its size.
struct Cell {
  GridInteger lon = 0, lat = 0, size = kCells;
};

// Walks a locator pair by pair into its cell; the fault stops the walk where it is found.
GridFault Walk(std::string_view locator, Cell& cell) {
  if (!IsGridLength(locator.size())) return {.length = true};
  for (std::size_t pair = 0; pair < locator.size() / 2; ++pair) {
    const Level l = LevelOf(static_cast<int>(pair));
    const std::optional<int> x = Step(l, locator[2 * pair]), y = Step(l, locator[2 * pair + 1]);
    if (!x || !y) return {.pair = static_cast<int>(pair)};
    cell.lon += *x * l.cell;
    cell.lat += *y * l.cell;
    cell.size = l.cell;
  }
  return {};
}

std::optional<Cell> CellOf(std::string_view locator) {
  Cell cell;
  if (Walk(locator, cell).Any()) return std::nullopt;
  return cell;
}

ExactDegrees Reduced(GridInteger numerator, GridInteger denominator) {
  GridInteger a = numerator < 0 ? -numerator : numerator, b = denominator;
  while (b != 0) a = std::exchange(b, a % b);
  return a > 1 ? ExactDegrees{numerator / a, denominator / a}
               : ExactDegrees{numerator, denominator};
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

void UpperCaseInto(std::string_view text, std::string& out) {
  out.assign(text);
  for (char& c : out) c = UpperCase(c);
}

std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

GridFault CheckGridLocator(std::string_view text) {
  Cell ignored;
  return Walk(text, ignored);
}

std::optional<GridCentre> CentreOf(std::string_view locator) {
  const std::optional<Cell> cell = CellOf(locator);
  if (!cell) return std::nullopt;
  return GridCentre{Centre(cell->lat, cell->size, 90, kLatitudeUnitsPerDegree),
                    Centre(cell->lon, cell->size, 180, kLongitudeUnitsPerDegree)};
}

std::optional<GridCentre> CentreOfBlock(std::span<const std::string_view> locators) {
  if (locators.size() != 2 && locators.size() != 4) return std::nullopt;
  std::vector<Cell> cells;
  for (const std::string_view locator : locators) {
    const std::optional<Cell> cell = CellOf(locator);
    if (!cell || locator.size() != locators[0].size()) return std::nullopt;
    cells.push_back(*cell);
  }
  const GridInteger size = cells[0].size;
  // The block's west column and south row; a block across the 180th meridian starts in the
  // last column, west of the first.
  const auto [south, north] = std::minmax_element(
      cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.lat < b.lat; });
  const auto [west, east] = std::minmax_element(
      cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.lon < b.lon; });
  const bool wraps = west->lon == 0 && east->lon == kCells - size;
  const GridInteger westLon = wraps ? east->lon : west->lon;
  const GridInteger rows = (north->lat - south->lat) / size + 1;
  const GridInteger columns = wraps ? 2 : (east->lon - west->lon) / size + 1;
  if (rows > 2 || columns > 2 || rows * columns != static_cast<GridInteger>(cells.size())) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {  // every cell of the block, each once
    for (std::size_t j = 0; j < i; ++j) {
      if (cells[i].lat == cells[j].lat && cells[i].lon == cells[j].lon) return std::nullopt;
    }
  }
  // The block's middle is the centre of one cell of its size; across the 180th meridian that
  // lies on the meridian itself, 180 degrees east.
  return GridCentre{Centre(south->lat, rows * size, 90, kLatitudeUnitsPerDegree),
                    Centre(westLon, columns * size, 180, kLongitudeUnitsPerDegree)};
}

ExactDegrees LongitudeDifference(const ExactDegrees& lon1, const ExactDegrees& lon2) {
  const GridInteger denominator = lon1.denominator * lon2.denominator;
  const GridInteger turn = 360 * denominator;
  GridInteger d = lon2.numerator * lon1.denominator - lon1.numerator * lon2.denominator;
  if (d > turn / 2) d -= turn;
  if (d <= -turn / 2) d += turn;
  return Reduced(d, denominator);
}

MeridianCircle MeridianCircleOf(const ExactDegrees& longitudeDifference) {
  if (longitudeDifference.numerator == 0) return MeridianCircle::kOneMeridian;
  if (longitudeDifference.numerator == 180 * longitudeDifference.denominator) {
    return MeridianCircle::kHalfTurnApart;
  }
  return MeridianCircle::kNone;
}

Extended ToExtended(const ExactDegrees& value) {
  const ExactDegrees r = Reduced(value.numerator, value.denominator);
  return FromInt(static_cast<std::int64_t>(r.numerator)) /
         FromInt(static_cast<std::int64_t>(r.denominator));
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
