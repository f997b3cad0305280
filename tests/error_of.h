// The sentence of the network error (a protocol's among them) that a call throws.
#pragma once

#include <string>

#include "net/address.h"

namespace orvalgrid::testing {

// The message of the NetworkError (or RotatorError) that f throws; empty when it throws none.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const net::NetworkError& e) {
    return e.what();
  }
  return {};
}

}  // namespace orvalgrid::testing
