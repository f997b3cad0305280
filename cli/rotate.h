// The antenna turned from the command line: to a pair's bearing or a given one, through the
// rotator daemon, followed until it arrives.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/call.h"
#include "cli/pair.h"
#include "net/address.h"
#include "rotator/protocol.h"

namespace orvalgrid {

struct RotateOptions {
  net::Address rotator = orvalgrid::rotator::DefaultDaemonAddress();
  std::optional<int> azimuthTenths;  // --azimuth: the bearing to turn to, instead of a pair's
};

// Shows the pair as ShowPair does, then turns the rotator to its bearing, the long path's with
// options.longPath. Returns the exit status: 0 arrived, 1 a locator not understood (nothing
// turned) or the turn failed, 130 stopped by Ctrl+C.
int RotateToPair(std::string_view locator1, std::string_view locator2, const PairOptions& pair,
                 const RotateOptions& options, std::FILE* out, std::FILE* err);

// Shows the call as ShowCall does, then turns the rotator to the bearing from call.myGrid to its
// country's place (the long path's with call.pair.longPath); the same exit status.
int RotateToCall(std::string_view call, const CallOptions& options, const RotateOptions& rotate,
                 std::FILE* out, std::FILE* err);

// Turns the rotator to options.azimuthTenths; the same exit status.
int RotateToAzimuth(const RotateOptions& options, std::FILE* out, std::FILE* err);

}  // namespace orvalgrid
