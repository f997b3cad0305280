// A rotator on the rotator daemon: its range, its position, a turn and a stop, each a command
// and its reply, each reply awaited within a time limit.
#pragma once

#include <chrono>

#include "net/line_channel.h"
#include "rotator/protocol.h"

namespace orvalgrid::rotator {

inline constexpr std::chrono::milliseconds kConnectTimeout{3000};
inline constexpr std::chrono::milliseconds kReplyTimeout{3000};

// The most lines "\dump_state" may answer before its "done": the daemon's have a few dozen.
inline constexpr int kLongestState = 256;

class RotatorClient {
 public:
  explicit RotatorClient(const net::Address& address);

  Range ReadRange();
  Position ReadPosition();
  // Turns to the azimuth at the elevation (tenths of a degree); returns once the daemon took it.
  void TurnTo(int azimuthTenths, int elevationTenths);
  void Stop();

 private:
  net::LineChannel channel_;
};

// Where a turn to the bearing (tenths, 0 to 3599) goes on this rotator: the equivalent azimuth in
// its range nearest its position, at its present elevation. Throws OutOfRange when none.
struct TurnPlan {
  int azimuthTenths;
  int elevationTenths;
  Position from;
};
TurnPlan PlanTurn(RotatorClient& client, int bearingTenths);

// Whether the rotator stands at the azimuth, within the tenth it is given in and the half degree
// that rotators' sensors and the daemon's rounding leave.
bool Arrived(const Position& position, int azimuthTenths);

}  // namespace orvalgrid::rotator
