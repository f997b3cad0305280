#include "calc/long_path.h"

#include "calc/distance.h"
#include "extended/fault.h"

namespace orvalgrid {

LongPathTexts LongPath(const Calculation& calculation) {
  const FpuScope fpu;
  LongPathTexts texts;
  if (calculation.distanceKm) {
    texts.distance = KilometresText(CircumferenceKm() - *calculation.distanceKm);
  }
  if (calculation.course) texts.bearing = BearingText(Reversed(*calculation.course));
  RaisePendingFault();
  return texts;
}

}  // namespace orvalgrid
