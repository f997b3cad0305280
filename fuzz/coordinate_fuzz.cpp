// Coordinates as users write them, from any bytes: reading never fails but with a message, a
// value read lies in its range, and the locator found for it is the cell that holds it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calc/grid.h"
#include "cli/coordinates.h"
#include "fuzz/fuzz_check.h"

using namespace orvalgrid;
using fuzz::Require;

namespace {

// |value - centre| <= half, all exact fractions with positive denominators.
bool Within(const ExactDegrees& value, const ExactDegrees& centre, GridInteger halfDenominator) {
  const GridInteger difference =
      value.numerator * centre.denominator - centre.numerator * value.denominator;
  const GridInteger magnitude = difference < 0 ? -difference : difference;
  return magnitude * halfDenominator <= value.denominator * centre.denominator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Axis axis = data[0] & 1 ? Axis::kLongitude : Axis::kLatitude;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto parsed = ParseCoordinate(text, axis);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    Require(problem->rfind("'", 0) == 0 && problem->find(" is not a ") != std::string::npos,
            "a message that does not name the value: " + *problem);
    return 0;
  }
  const ExactDegrees value = std::get<ExactDegrees>(parsed);
  Require(value.denominator > 0, "a denominator not above zero");
  const ExactDegrees zero{};
  const bool latitude = axis == Axis::kLatitude;
  const std::string locator = latitude ? LocatorOf(value, zero, 10) : LocatorOf(zero, value, 10);
  const auto centre = CentreOf(locator);
  Require(centre.has_value(), "no centre for " + locator);
  // Within half an extended subsquare of its centre: 1/11520 degree of latitude, 1/5760 of
  // longitude (exactly half on the cell's edges, the far edges 90 and 180 among them).
  const ExactDegrees& c = latitude ? centre->latitude : centre->longitude;
  Require(Within(value, c, latitude ? 11520 : 5760), "the point is not in the cell " + locator);
  return 0;
}
