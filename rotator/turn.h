// A whole turn: to the azimuth a bearing asks of this rotator, followed until the rotator stands
// there, stops on its own, or the user cancels (then it is stopped).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "net/address.h"
#include "rotator/client.h"

namespace orvalgrid::rotator {

// How often a turn asks where the rotator is, and how long a rotator may stand still short of
// its target before the turn counts as stopped (a rotator at its end stop, or one that lost
// power).
inline constexpr std::chrono::milliseconds kPollInterval{500};
inline constexpr std::chrono::milliseconds kStandstill{5000};

struct TurnProgress {
  Position at;
  int targetTenths;  // the azimuth turned to: the bearing's equivalent in the rotator's range
};

// "Rotator: 87.3* -> 148.9*": where the rotator stands, and where it turns to.
std::string ProgressText(const TurnProgress& progress);

// "Rotator: at 148.9*": where a rotator stands that does not turn.
std::string StandingText(double azimuth);

enum class TurnEnd { kArrived, kCancelled };

// Turns the rotator at the address to the bearing (tenths, 0 to 3599), keeping its elevation;
// progress is told when the turn starts and after every poll. cancelled is asked between polls,
// every few tens of milliseconds: when it says so, the rotator is stopped. Every failure throws
// net::NetworkError (a RotatorError among them): no daemon there, out of range, no answer in
// time, the connection lost, the rotator standing still short of the target.
TurnEnd TurnAndFollow(const net::Address& address, int bearingTenths,
                      const std::function<void(const TurnProgress&)>& progress,
                      const std::function<bool()>& cancelled);

}  // namespace orvalgrid::rotator
