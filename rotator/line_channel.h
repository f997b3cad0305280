// A text connection to a TCP server, a line at a time, with a time limit on connecting and on
// every line waited for: a server that is not there, closes, or never answers is an error, never
// a hang.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvalgrid::rotator {

// A server's address as the user gives it: "HOST" or "HOST:PORT", an IPv6 address in brackets
// ("[::1]:4533"). A missing port is the default one.
struct Address {
  std::string host;
  int port;
};

// Throws RotatorError naming what is wrong and the address's role ("rotator address 'x:99999':
// the port runs 1-65535").
Address ParseAddress(std::string_view text, int defaultPort,
                     std::string_view role = "rotator address");

// "host:port", "[::1]:4533".
std::string AddressText(const Address& address);

// The longest line a reply may have: the daemon's are a few dozen bytes.
inline constexpr std::size_t kLongestLine = 4096;

class LineChannel {
 public:
  // Connects within the time limit; throws RotatorError when no server answers there.
  LineChannel(const Address& address, std::chrono::milliseconds timeout);
  LineChannel(LineChannel&& other) noexcept;
  LineChannel& operator=(LineChannel&&) = delete;
  LineChannel(const LineChannel&) = delete;
  ~LineChannel();

  void Send(std::string_view text);
  // The next line, without its end (LF or CR LF); throws RotatorError when none comes within the
  // time limit, the server closes, or the line runs past kLongestLine.
  std::string ReadLine(std::chrono::milliseconds timeout);

 private:
  std::intptr_t socket_;
  std::string address_;  // for messages
  std::string pending_;  // received, not yet read
};

}  // namespace orvalgrid::rotator
