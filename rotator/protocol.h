// The rotator daemon's protocol (rotctld): one command a line, answered in lines. "p" gets the
// position (azimuth and elevation, a line each), "P az el" sets it, "S" stops, "\dump_state"
// describes the rotator (its range among "key=value" lines, then "done"). Setting, stopping and
// every failure answer "RPRT n", n being 0 or one of Hamlib's negative error codes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "net/address.h"

namespace orvalgrid::rotator {

// A failure of the rotator, as one sentence for the user; the way to it fails as the network
// does (net::NetworkError, of which this is one kind).
class RotatorError : public net::NetworkError {
 public:
  using net::NetworkError::NetworkError;
};

// Where the daemon listens unless told otherwise: on this machine, at its port.
inline constexpr std::string_view kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 4533;
inline net::Address DefaultDaemonAddress() { return {std::string(kDefaultHost), kDefaultPort}; }

// The rotator daemon's address as the user gives it (net::ParseAddress), its port 4533 unless
// given: "rotator address 'x:99999': the port runs 1-65535".
net::Address DaemonAddress(std::string_view text);

inline constexpr std::string_view kGetPosition = "p\n";
inline constexpr std::string_view kStop = "S\n";
inline constexpr std::string_view kDumpState = "\\dump_state\n";
inline constexpr std::string_view kDumpStateEnd = "done";

// The azimuths the rotator can turn to, in tenths of a degree: the range it reports, rounded
// inward to whole tenths. Rotators run -180..180, 0..360, 0..450 or 0..540.
struct Range {
  int minTenths;
  int maxTenths;
};

struct Position {
  double azimuth;    // degrees
  double elevation;  // degrees; 0 for a rotator that turns in azimuth only
};

// "P 148.9 0.0\n": turn to the azimuth at the elevation, both in tenths of a degree.
std::string SetPositionCommand(int azimuthTenths, int elevationTenths);

// Whether a reply line is a report ("RPRT n"), which ends any reply.
bool IsReport(std::string_view line);

// Returns when the report says success; else throws the error it names, as a sentence about
// what was asked ("turning to 370.0*"). Whatever else the daemon sent is quoted as messages quote
// a user's text: cut short, bytes that would not print escaped.
void CheckReport(std::string_view line, std::string_view asked);

// A position from the two lines "p" answers; a malformed reply throws.
Position ParsePosition(std::span<const std::string> lines);

// The range from the lines "\dump_state" answers (min_az=..., max_az=...); a reply without
// them, or with a range that holds no azimuth, throws.
Range ParseRange(std::span<const std::string> lines);

// A decimal number as the daemon writes it ("-180.000000", "15.61"), whatever the locale and
// however many digits it has; none for anything else.
std::optional<double> ParseDecimal(std::string_view text);

// Hamlib's sentence for an error code (-1 "invalid parameter", ...).
std::string ErrorText(int code);

}  // namespace orvalgrid::rotator
