#include "calc/pass.h"

#include "calc/angles.h"
#include "calc/bearing.h"
#include "calc/distance.h"
#include "calc/pass_steps.h"
#include "extended/fault.h"

namespace orvalgrid {
namespace {

void Decode(PassState& s, std::string&) {
  Calculation& c = s.result;
  for (int i = 0; i < 2; ++i) {
    c.valid[i] = CheckLocator(s.text[i]) == LocatorFault::kNone;
    if (c.valid[i]) c.degrees[i] = DecodeLocator(s.text[i]);
  }
}

template <int Locator>
void Latitude(PassState& s, std::string& text) {
  if (s.result.valid[Locator]) text = FormatDegreesMinutes(s.result.degrees[Locator].latitude);
}

template <int Locator>
void Longitude(PassState& s, std::string& text) {
  if (s.result.valid[Locator]) text = FormatDegreesMinutes(s.result.degrees[Locator].longitude);
}

void Radians(PassState& s, std::string&) {
  Calculation& c = s.result;
  for (int i = 0; i < 2; ++i) {
    if (c.valid[i]) c.radians[i] = ToRadians(c.degrees[i]);
  }
}

void Distance(PassState& s, std::string& text) {
  Calculation& c = s.result;
  if (!c.valid[0] || !c.valid[1]) return;
  c.distanceKm = GreatCircleDistance(c.radians[0], c.radians[1]);
  text = DistanceText(*c.distanceKm, Unit::kKilometres);
}

void Bearing(PassState& s, std::string& text) {
  Calculation& c = s.result;
  if (!c.valid[0] || !c.valid[1]) return;
  c.course = CourseOf(c.radians[0], c.radians[1]);
  text = BearingText(*c.course);
}

// clang-format off
constexpr PassStep kStandardSteps[] = {
    {std::nullopt, &Decode},  // both positions, before any label is written
    {kLatitude1,   &Latitude<0>},
    {kLongitude1,  &Longitude<0>},
    {kLatitude2,   &Latitude<1>},
    {kLongitude2,  &Longitude<1>},
    {std::nullopt, &Radians},
    {kDistance,    &Distance},
    {kBearing,     &Bearing},
};
// clang-format on

}  // namespace

std::span<const PassStep> StandardPassSteps() { return kStandardSteps; }

Calculation RunPass(std::span<const PassStep> steps, std::string_view locator1,
                    std::string_view locator2, LabelTexts& labels) {
  labels.fill(std::nullopt);
  Calculation result;
  if (locator1.size() != kLocatorLength || locator2.size() != kLocatorLength) return result;

  const FpuScope fpu;
  PassState state{{locator1, locator2}, result};
  std::string unlabelled;
  for (const PassStep& step : steps) {
    // A step writes its text in its label's place, which is emptied again unless the step
    // finishes without a fault. What a step computes ends in its text or the pass state, in
    // memory; the flag read, which the compiler may not move ahead of a store (a volatile read
    // with a memory clobber on the unit, a call into MPFR on the other), so covers every
    // operation of the step.
    std::string& text = step.label ? labels[*step.label].emplace() : unlabelled;
    try {
      step.run(state, text);
      RaisePendingFault();
    } catch (...) {
      if (step.label) labels[*step.label].reset();
      throw;
    }
  }
  return result;
}

Calculation Recalculate(std::string_view locator1, std::string_view locator2, LabelTexts& labels) {
  return RunPass(StandardPassSteps(), locator1, locator2, labels);
}

Extended PassDistanceKm(std::string_view locator1, std::string_view locator2) {
  // The pass's steps that lead to the distance, in its order: Decode, Radians, Distance.
  const FpuScope fpu;
  const RadianPosition p1 = ToRadians(DecodeLocator(locator1));
  const RadianPosition p2 = ToRadians(DecodeLocator(locator2));
  const Extended km = GreatCircleDistance(p1, p2);
  RaisePendingFault();
  return km;
}

LabelTexts LabelsOf(const Calculation& calculation, Unit unit) {
  const FpuScope fpu;
  LabelTexts labels;
  labels.fill(std::string());
  for (int i = 0; i < 2; ++i) {
    if (!calculation.valid[i]) continue;
    labels[kLatitude1 + 2 * i] = FormatDegreesMinutes(calculation.degrees[i].latitude);
    labels[kLongitude1 + 2 * i] = FormatDegreesMinutes(calculation.degrees[i].longitude);
  }
  if (calculation.distanceKm) labels[kDistance] = DistanceText(*calculation.distanceKm, unit);
  if (calculation.course) labels[kBearing] = BearingText(*calculation.course);
  RaisePendingFault();
  return labels;
}

}  // namespace orvalgrid
