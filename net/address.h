// The station's peers on the network as the user names them, and what can go wrong with them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvalgrid::net {

// What went wrong with a peer: its address, the connection to it, or what it answered (a
// protocol's own errors are of this kind too). Its text is a sentence for the user.
class NetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A peer's address as the user gives it: "HOST" or "HOST:PORT", an IPv6 address in brackets
// ("[::1]:4533"). A missing port is the default one.
struct Address {
  std::string host;
  int port;
};

// Throws NetworkError naming what is wrong and the address's role ("rotator address 'x:99999':
// the port runs 1-65535").
Address ParseAddress(std::string_view text, int defaultPort, std::string_view role);

// "host:port", "[::1]:4533".
std::string AddressText(const Address& address);

}  // namespace orvalgrid::net
