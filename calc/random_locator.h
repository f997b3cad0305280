// Random valid locators for the tests, the benchmarks and random-pairs: each character drawn
// evenly from what its position takes, positions in order, so a seed gives the same everywhere.
#pragma once

#include <string>

#include "calc/grid.h"
#include "calc/locator.h"

namespace orvalgrid::testing {

template <class Random>
std::string RandomLocator(Random& random) {
  std::string locator(kLocatorLength, ' ');
  for (int i = 0; i < kLocatorLength; ++i) {
    const LocatorPosition& position = kLocatorLayout[i];
    locator[i] = static_cast<char>(
        position.first + static_cast<int>(random() % (position.last - position.first + 1)));
  }
  return locator;
}

// A random valid locator of the given length (2 to 12, even), in the same way.
template <class Random>
std::string RandomGridLocator(Random& random, int length) {
  std::string locator(static_cast<std::size_t>(length), ' ');
  for (int i = 0; i < length; ++i) {
    const GridPair& pair = kGridPairs[i / 2];
    locator[i] =
        static_cast<char>(pair.first + static_cast<int>(random() % (pair.last - pair.first + 1)));
  }
  return locator;
}

}  // namespace orvalgrid::testing
