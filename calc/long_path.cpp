/*
 * Turns a finished calculation into the long path's two texts, reusing its distance and course
 * instead of going back to the locators.
 */
#include "calc/long_path.h"

#include "calc/distance.h"
#include "extended/fault.h"

namespace orvalgrid {

Extended LongPathKm(Extended shortPathKm) { return CircumferenceKm() - shortPathKm; }

LongPathTexts LongPath(const Calculation& calculation, Unit unit) {
  const FpuScope fpu;
  LongPathTexts texts;
  if (calculation.distanceKm) {
    texts.distance = DistanceText(LongPathKm(*calculation.distanceKm), unit);
  }
  if (calculation.course) texts.bearing = BearingText(Reversed(*calculation.course));
  // Tested before any text is returned, so a fault throws instead.
  RaisePendingFault();
  return texts;
}

}  // namespace orvalgrid
