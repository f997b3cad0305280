// The bytes of data/land-110m.bin, which the build embeds.
#pragma once

#include <cstddef>

namespace orvalgrid {

extern const unsigned char kLandData[];
extern const std::size_t kLandDataSize;

}  // namespace orvalgrid
