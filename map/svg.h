// A picture as an SVG document, its title and description where a screen reader finds them.
#pragma once

#include <string>

#include "map/picture.h"

namespace orvalgrid {

std::string SvgOf(const Picture& picture);

}  // namespace orvalgrid
