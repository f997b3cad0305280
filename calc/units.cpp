/*
 * Converts kilometres to the chosen unit and maps units to names and back, all from one table of
 * exact fractions. A Unit's value is the index of its row, so the rows must stand in the order of
 * the enumerators.
 */
#include "calc/units.h"

#include <algorithm>
#include <iterator>

namespace orvalgrid {
namespace {

// A unit's length as the exact fraction numerator / denominator of a kilometre.
struct UnitRow {
  Unit unit;
  std::string_view name;
  std::int64_t numerator;
  std::int64_t denominator;
};

constexpr UnitRow kUnits[] = {
    {Unit::kKilometres, "km", 1, 1},
    {Unit::kStatuteMiles, "mi", 1609344, 1000000},
    {Unit::kNauticalMiles, "nmi", 1852, 1000},
};

static_assert(std::all_of(std::begin(kUnits), std::end(kUnits),
                          [](const UnitRow& row) { return row.name.size() <= kLongestUnitName; }));

const UnitRow& RowOf(Unit unit) { return kUnits[static_cast<int>(unit)]; }

}  // namespace

std::string_view UnitName(Unit unit) { return RowOf(unit).name; }

std::optional<Unit> UnitNamed(std::string_view name) {
  for (const UnitRow& row : kUnits) {
    // The match is exact, case included: "KM" names no unit.
    if (row.name == name) return row.unit;
  }
  return std::nullopt;
}

Extended InUnit(Extended km, Unit unit) {
  const UnitRow& row = RowOf(unit);
  if (row.numerator == row.denominator) return km;
  // 100 km in nmi is 100 * 1000 / 1852, about 53.9957.
  return km * FromInt(row.denominator) / FromInt(row.numerator);
}

double UnitKilometres(Unit unit) {
  const UnitRow& row = RowOf(unit);
  return static_cast<double>(row.numerator) / static_cast<double>(row.denominator);
}

}  // namespace orvalgrid
