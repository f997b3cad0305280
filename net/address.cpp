/*
 * Splits what the user typed into host and port, and puts them together again for messages. Each
 * refusal goes through one helper, so that the error quotes the role and the whole text. The
 * closing of an owned socket is here too.
 */
#include "net/address.h"

#include "net/sockets.h"

namespace orvalgrid::net {

Address ParseAddress(std::string_view text, int defaultPort, std::string_view role) {
  const auto fail = [&](const char* why) {
    return NetworkError(std::string(role) + " '" + std::string(text) + "': " + why);
  };
  Address address{std::string(text), defaultPort};
  std::string_view portText;
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) throw fail("an IPv6 address ends with ']'");
    address.host = std::string(text.substr(1, close - 1));
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') throw fail("a port follows the address after ':'");
      portText = text.substr(close + 2);
      if (portText.empty()) throw fail("the port is missing after ':'");
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    // Without brackets, a second colon leaves open where the host ends and the port begins.
    if (text.find(':') != colon) throw fail("an IPv6 address goes in brackets: [::1]:4533");
    address.host = std::string(text.substr(0, colon));
    portText = text.substr(colon + 1);
    if (portText.empty()) throw fail("the port is missing after ':'");
  }
  if (address.host.empty()) throw fail("the host is missing");
  // Empty here means that no ':' was given, so the default port stays.
  if (!portText.empty()) {
    int port = 0;
    for (const char c : portText) {
      if (c < '0' || c > '9') throw fail("the port is a number, 1-65535");
      // Checked before the next digit is added, so that a long row of digits cannot overflow the
      // int.
      if (port > 65535) throw fail("the port runs 1-65535");
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) throw fail("the port runs 1-65535");
    address.port = port;
  }
  return address;
}

// ParseAddress takes the brackets off; a colon in the host puts them back.
std::string AddressText(const Address& address) {
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

SocketHandle::~SocketHandle() {
  if (Valid()) CloseSocket(static_cast<Socket>(native_));
}

}  // namespace orvalgrid::net
