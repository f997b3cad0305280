// The units the tool writes distances in: kilometres, statute miles and nautical miles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "extended/extended.h"

namespace orvalgrid {

enum class Unit { kKilometres, kStatuteMiles, kNauticalMiles };

// A unit's name as the tool writes and takes it ("km", "mi", "nmi").
std::string_view UnitName(Unit unit);
inline constexpr std::size_t kLongestUnitName = 3;

// The unit of a name, or none.
std::optional<Unit> UnitNamed(std::string_view name);

// Kilometres in the unit, in the extended arithmetic: 1 mi is 1.609344 km and 1 nmi 1.852 km,
// both exactly, so the kilometres are multiplied by the whole number of metres' parts and divided
// by the other (two roundings); kilometres stay as they are.
Extended InUnit(Extended km, Unit unit);

// The unit's length in km, in double precision: for drawing, never for a distance shown.
double UnitKilometres(Unit unit);

}  // namespace orvalgrid
