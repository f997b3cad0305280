/*
 * Bearings come from the same pair calculations that fill the window's labels, as whole tenths of
 * a degree. Separately, the antenna's last progress is added to map content the caller has already
 * built; no state is kept between calls.
 */
#include "frontend/antenna_view.h"

#include <string>
#include <utility>

#include "calc/pair_calculation.h"
#include "calc/pass.h"
#include "rotator/azimuth.h"

namespace orvalgrid {

std::optional<int> FieldsBearingTenths(std::string_view text1, std::string_view text2,
                                       bool longPath) {
  // Needed only as an argument of the calculation; the texts are dropped on return.
  LabelTexts labels;
  return rotator::PairBearingTenths(Recalculate(text1, text2, labels), longPath);
}

std::optional<int> WorkedBearingTenths(std::string_view deGrid, std::string_view dxGrid) {
  LabelTexts labels;
  return rotator::PairBearingTenths(CalculatePair(deGrid, dxGrid, Unit::kKilometres, labels),
                                    false);
}

void ShowAntenna(const rotator::Antenna::State& antenna, MapContent& content) {
  if (!antenna.last) return;
  const rotator::TurnProgress& last = *antenna.last;
  content.antenna = MapAntenna{last.at.azimuth, std::nullopt};
  // Dividing by 10.0 keeps the tenth: 1489 gives 148.9, where integer division would give 148.
  if (antenna.turning) content.antenna->target = last.targetTenths / 10.0;
  std::string line =
      antenna.turning ? rotator::ProgressText(last) : rotator::StandingText(last.at.azimuth);
  // Must come before the push_back, which moves line away.
  content.description += " " + line + ".";  // what a screen reader reads of the map
  content.caption.push_back(std::move(line));
}

}  // namespace orvalgrid
