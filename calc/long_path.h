// The long path: the other way round the same great circle, for beams turned away from the
// short path.
#pragma once

#include <string>

#include "calc/pass.h"
#include "calc/units.h"

namespace orvalgrid {

struct LongPathTexts {
  std::string distance;  // "39001.3 km"; empty where the pass has no distance
  std::string bearing;   // "328.9*"; empty where the pass has no course
};

// The circumference of the pass's 6370 km sphere (2 * pi * 6370, in the same extended
// arithmetic) less the short path's kilometres.
Extended LongPathKm(Extended shortPathKm);

// Written from what the pass computed: the long path's distance in the unit, at seven
// significant digits as the QRB is; and the short path's course turned round (Reversed), written
// as the bearing is: on one meridian "180*" for "0*" and "0*" for "180*"; for the same position
// the whole circumference and "???".
LongPathTexts LongPath(const Calculation& calculation, Unit unit);

}  // namespace orvalgrid
