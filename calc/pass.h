// The recalculation pass: the two locator texts of the window in, its six result texts out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/angles.h"
#include "calc/bearing.h"
#include "calc/locator.h"
#include "calc/units.h"

namespace orvalgrid {

// The result labels, in the order the pass writes them, and the caption that names each.
enum Label { kLatitude1, kLongitude1, kLatitude2, kLongitude2, kDistance, kBearing, kLabelCount };
inline constexpr std::array<std::string_view, kLabelCount> kLabelCaptions = {
    "Latitude 1", "Longitude 1", "Latitude 2", "Longitude 2", "QRB", "Bearing",
};

// A new text for each label, or none: leave the label as it is.
using LabelTexts = std::array<std::optional<std::string>, kLabelCount>;

// What one pass computes from two locator texts (or TrueCalculation from two exact positions),
// and every text is written from: the window's labels, the tool's lines and the long path. A
// value is there once the pass has computed it.
struct Calculation {
  std::array<bool, 2> valid{};           // each text is a real locator (CheckLocator)
  std::array<GeoPosition, 2> degrees{};  // the centre of each valid locator
  std::array<RadianPosition, 2> radians{};
  std::optional<Extended> distanceKm;  // both valid: the great-circle distance
  std::optional<Course> course;        // both valid: the course from locator 1 to locator 2
};

// Recomputes every result from the two texts, keeping nothing between runs.
//
// Unless both texts have exactly six characters nothing is written. Otherwise every label gets a
// text: the latitude and longitude of a valid locator ("52* 1'"), empty for one that is not
// (see CheckLocator: lower case is not a locator here; the entry field upper-cases as the user
// types), and distance and bearing when both are valid, else empty.
//
// The unit is reset first and its fault flags tested after every step: a fault throws
// EInvalidOp, EZeroDivide or EOverflow from the step that made it, no later step runs, and
// labels holds the texts written before it. No pair of texts makes the standard steps fault.
// The caller's control word is back on return, after a fault too. Returns what the pass computed.
Calculation Recalculate(std::string_view locator1, std::string_view locator2, LabelTexts& labels);

// The distance the pass computes for two valid six-character locators (upper case), bit for bit,
// without computing and writing the rest: for a log's records. A fault throws.
Extended PassDistanceKm(std::string_view locator1, std::string_view locator2);

// Every label's text from what a calculation holds, the distance in the unit: as the pass writes
// them, a valid position's latitude and longitude, distance and bearing when there are, and an
// empty text for each of the others. The unit is reset first and a fault throws.
LabelTexts LabelsOf(const Calculation& calculation, Unit unit);

}  // namespace orvalgrid
