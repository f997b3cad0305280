// Random valid locators for the tests, the benchmarks and random-pairs: each character drawn
// evenly from what its position takes, positions in order, so a seed gives the same everywhere.
#pragma once

#include <string>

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

}  // namespace orvalgrid::testing
