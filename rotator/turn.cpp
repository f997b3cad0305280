/*
 * Turns a rotator and follows it by polling: the plan gives the azimuth to turn to, one command
 * starts the turn, then a loop waits, reads the position and reports it. It ends on arrival, on
 * cancellation, which sends a stop first, or with a throw after a standstill. All of it, callbacks
 * included, runs on the calling thread, which blocks meanwhile.
 */
#include "rotator/turn.h"

#include <cmath>
#include <thread>

#include "rotator/azimuth.h"

namespace orvalgrid::rotator {
namespace {

constexpr std::chrono::milliseconds kCancelCheck{50};
// Less than this between polls is standing still (the daemon gives hundredths).
constexpr double kMovementDegrees = 0.05;

// Waits a poll's interval, or less when cancelled; returns whether it was.
bool WaitOrCancel(const std::function<bool()>& cancelled) {
  // Ten sleeps of 50 ms make up the 500 ms, so a cancellation waits for about one sleep, not a
  // whole poll.
  for (auto waited = std::chrono::milliseconds(0); waited < kPollInterval; waited += kCancelCheck) {
    if (cancelled()) return true;
    std::this_thread::sleep_for(kCancelCheck);
  }
  return cancelled();
}

}  // namespace

std::string ProgressText(const TurnProgress& progress) {
  return "Rotator: " + AzimuthText(progress.at.azimuth) + " -> " +
         TenthsText(progress.targetTenths) + "*";
}

std::string StandingText(double azimuth) { return "Rotator: at " + AzimuthText(azimuth); }

TurnEnd TurnAndFollow(const net::Address& address, int bearingTenths,
                      const std::function<void(const TurnProgress&)>& progress,
                      const std::function<bool()>& cancelled) {
  RotatorClient client(address);
  const TurnPlan plan = PlanTurn(client, bearingTenths);
  client.TurnTo(plan.azimuthTenths, plan.elevationTenths);
  TurnProgress now{plan.from, plan.azimuthTenths};
  progress(now);
  auto still = std::chrono::milliseconds(0);
  while (!Arrived(now.at, plan.azimuthTenths)) {
    if (WaitOrCancel(cancelled)) {
      client.Stop();
      return TurnEnd::kCancelled;
    }
    const Position before = now.at;
    now.at = client.ReadPosition();
    progress(now);
    // Adds up nominal intervals, not measured time: ten still polls in a row reach 5000 ms, and
    // one step from 10.0 to 10.2 degrees starts again at zero.
    still = std::fabs(now.at.azimuth - before.azimuth) < kMovementDegrees
                ? still + kPollInterval
                : std::chrono::milliseconds(0);
    // Arrival is tested here too, since the tenth still poll may be the one that reaches the
    // target.
    if (still >= kStandstill && !Arrived(now.at, plan.azimuthTenths))
      throw RotatorError("the rotator stopped at " + AzimuthText(now.at.azimuth) + ", short of " +
                         TenthsText(plan.azimuthTenths) + "*");
  }
  return TurnEnd::kArrived;
}

}  // namespace orvalgrid::rotator
