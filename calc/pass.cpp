#include "calc/pass.h"

#include "calc/pass_steps.h"

#include "calc/angles.h"
#include "calc/bearing.h"
#include "calc/distance.h"
#include "extended/fault.h"

namespace orvalgrid {
namespace {

void Decode(PassState& s, std::string&) {
  for (int i = 0; i < 2; ++i) {
    s.valid[i] = CheckLocator(s.text[i]) == LocatorFault::kNone;
    if (s.valid[i]) s.degrees[i] = DecodeLocator(s.text[i]);
  }
}

template <int Locator>
void Latitude(PassState& s, std::string& text) {
  if (s.valid[Locator]) text = FormatDegreesMinutes(s.degrees[Locator].latitude);
}

template <int Locator>
void Longitude(PassState& s, std::string& text) {
  if (s.valid[Locator]) text = FormatDegreesMinutes(s.degrees[Locator].longitude);
}

void Radians(PassState& s, std::string&) {
  for (int i = 0; i < 2; ++i) {
    if (s.valid[i]) s.radians[i] = ToRadians(s.degrees[i]);
  }
}

void Distance(PassState& s, std::string& text) {
  if (s.valid[0] && s.valid[1]) text = DistanceText(s.radians[0], s.radians[1]);
}

void Bearing(PassState& s, std::string& text) {
  if (s.valid[0] && s.valid[1]) text = BearingText(s.radians[0], s.radians[1]);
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

void RunPass(std::span<const PassStep> steps, std::string_view locator1, std::string_view locator2,
             LabelTexts& labels) {
  labels.fill(std::nullopt);
  if (locator1.size() != kLocatorLength || locator2.size() != kLocatorLength) return;

  const FpuScope fpu;
  PassState state;
  state.text = {locator1, locator2};
  for (const PassStep& step : steps) {
    std::string text;
    step.run(state, text);
    // What a step computes ends in its text or the pass state, in memory; the flag read, which
    // the compiler may not move ahead of a store (a volatile read with a memory clobber on the
    // unit, a call into MPFR on the other), so covers every operation of the step.
    RaisePendingFault();
    if (step.label) labels[*step.label] = std::move(text);
  }
}

void Recalculate(std::string_view locator1, std::string_view locator2, LabelTexts& labels) {
  RunPass(StandardPassSteps(), locator1, locator2, labels);
}

}  // namespace orvalgrid
