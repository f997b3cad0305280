#include "edi/contest_distance.h"

#include <optional>

#include "calc/true_path.h"
#include "edi/precise_arc.h"
#include "extended/fault.h"

namespace orvalgrid {
namespace {

// The extended distance is within a few units of its last place of the exact one (some 1e-14
// km at the antipodes); anything this close to a whole kilometre is settled at higher precision.
constexpr const char* kSettleWithin = "0.000000001";

ExactDegrees Absolute(const ExactDegrees& value) {
  return {value.numerator < 0 ? -value.numerator : value.numerator, value.denominator};
}

ExactDegrees Sum(const ExactDegrees& a, const ExactDegrees& b, int sign) {
  return {a.numerator * b.denominator + sign * b.numerator * a.denominator,
          a.denominator * b.denominator};
}

// The arc where the great circle is a meridian: the latitudes' difference on one, and over the
// nearer pole (180 degrees less the latitudes' sum, in magnitude) for longitudes half a turn
// apart. None elsewhere.
std::optional<ExactDegrees> MeridianArc(const GridCentre& a, const GridCentre& b) {
  switch (MeridianCircleOf(LongitudeDifference(a.longitude, b.longitude))) {
    case MeridianCircle::kOneMeridian:
      return Absolute(Sum(a.latitude, b.latitude, -1));
    case MeridianCircle::kHalfTurnApart:
      return Sum({180, 1}, Absolute(Sum(a.latitude, b.latitude, 1)), -1);
    case MeridianCircle::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace

int ContestKilometres(const GridCentre& a, const GridCentre& b) {
  if (const std::optional<ExactDegrees> arc = MeridianArc(a, b)) {
    return static_cast<int>(arc->numerator * kTenthKmPerDegree / (arc->denominator * 10)) + 1;
  }
  const Extended radians = TrueArcRadians(a, b);
  const FpuScope fpu;
  const Extended km = radians * FromInt(180) / Pi() * FromInt(kTenthKmPerDegree) / FromInt(10);
  RaisePendingFault();
  const Extended whole = WholePart(km);
  const Extended fraction = km - whole, settle = FromDecimal(kSettleWithin);
  if (fraction > settle && fraction < FromInt(1) - settle) {
    return static_cast<int>(WholeToUint64(whole)) + 1;
  }
  return PreciseWholeKilometres(a, b) + 1;
}

}  // namespace orvalgrid
