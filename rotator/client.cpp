/*
 * Talks to the rotator daemon in strict turns: a method that returns has sent one command and read
 * its whole reply, so the next line read belongs to the next command. Reading numbers and error
 * codes out of the lines is left to the protocol functions. PlanTurn() combines range and position
 * into a target, and Arrived() tells from a later position whether it was reached.
 */
#include "rotator/client.h"

#include <cmath>
#include <string>
#include <vector>

#include "calc/problem_text.h"
#include "rotator/azimuth.h"

namespace orvalgrid::rotator {
namespace {

// A daemon that answered something else than the protocol and then fell silent is not a rotator
// daemon: said so, with what it answered (quoted, cut short, its control bytes escaped), rather
// than as a daemon that did not answer.
[[noreturn]] void NotTheProtocol(const char* reading, const std::string& first) {
  throw RotatorError(std::string(reading) + ": the answer " + Quoted(first) +
                     " is not a rotator daemon's");
}

}  // namespace

RotatorClient::RotatorClient(const net::Address& address)
    : channel_(address, kConnectTimeout, {"rotator", "the rotator daemon"}) {}

Range RotatorClient::ReadRange() {
  channel_.Send(kDumpState);
  std::vector<std::string> lines;
  for (;;) {
    try {
      lines.push_back(channel_.ReadLine(kReplyTimeout));
    } catch (const net::NetworkError&) {
      // Failure before the first line is a plain network failure and passes through unchanged;
      // after a line, it means that the answer did not follow the protocol.
      if (lines.empty()) throw;
      NotTheProtocol("reading the rotator's range", lines.front());
    }
    if (lines.back() == kDumpStateEnd || IsReport(lines.back())) break;
    // Every line gets a fresh time limit, so a daemon that keeps talking is bounded by this count
    // alone.
    if (lines.size() > kLongestState)
      throw RotatorError("reading the rotator's range: the daemon's answer does not end");
  }
  return ParseRange(lines);
}

Position RotatorClient::ReadPosition() {
  channel_.Send(kGetPosition);
  std::vector<std::string> lines{channel_.ReadLine(kReplyTimeout)};
  // A report is a one-line reply; waiting for a second line would time out and hide the daemon's
  // error.
  if (!IsReport(lines[0])) {
    try {
      lines.push_back(channel_.ReadLine(kReplyTimeout));
    } catch (const net::NetworkError&) {
      NotTheProtocol("reading the rotator's position", lines.front());
    }
  }
  return ParsePosition(lines);
}

void RotatorClient::TurnTo(int azimuthTenths, int elevationTenths) {
  channel_.Send(SetPositionCommand(azimuthTenths, elevationTenths));
  CheckReport(channel_.ReadLine(kReplyTimeout), "turning to " + TenthsText(azimuthTenths) + "*");
}

void RotatorClient::Stop() {
  channel_.Send(kStop);
  CheckReport(channel_.ReadLine(kReplyTimeout), "stopping the rotator");
}

TurnPlan PlanTurn(RotatorClient& client, int bearingTenths) {
  const Range range = client.ReadRange();
  const Position from = client.ReadPosition();
  const std::optional<int> azimuth = NearestEquivalent(bearingTenths, range, from.azimuth);
  if (!azimuth) throw OutOfRange(bearingTenths, range);
  return {*azimuth, ToTenths(from.elevation), from};
}

bool Arrived(const Position& position, int azimuthTenths) {
  constexpr double kToleranceDegrees = 0.5;
  // Whole turns are not taken off: for a target of 3700, which is 370.0, a rotator at 10.0 has not
  // arrived, while one at 369.6 has.
  return std::fabs(position.azimuth - azimuthTenths / 10.0) <= kToleranceDegrees;
}

}  // namespace orvalgrid::rotator
