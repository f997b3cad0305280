// The long path: the other way round the same great circle, for beams turned away from the
// short path.
#pragma once

#include <string>
#include <string_view>

namespace orvalgrid {

struct LongPathTexts {
  std::string distance;  // "39001.3 km"; empty where the short path's distance is
  std::string bearing;   // "328.9*"; empty where the short path's bearing is
};

// For two locator texts as the pass takes them: the circumference of the pass's 6370 km sphere
// (2 * pi * 6370, in the same extended arithmetic) less the short path's distance, at seven
// significant digits as the QRB is; and the short path's course plus 180 degrees, below 360, at
// four significant digits as the bearing is. On one meridian the bearing turns round too: "180*"
// for "0*", "0*" for "180*"; for the same position the distance is the whole circumference and
// the bearing "???". Faults throw, as in the pass.
LongPathTexts LongPath(std::string_view locator1, std::string_view locator2);

}  // namespace orvalgrid
