// Where the program's messages are listened for: its own default, or an address the user gives.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "net/address.h"

namespace orvalgrid::digimode {

// Where the program sends its messages unless told otherwise.
inline constexpr std::string_view kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 2237;
inline net::Address DefaultListenAddress() { return {std::string(kDefaultHost), kDefaultPort}; }

// How long a listener waits for the next datagram before it looks again whether it is to end
// (Ctrl+C, a window closed) and at its other work (the antenna, the QSOs held for their ADIF).
inline constexpr std::chrono::milliseconds kListenerWait{100};

// An address to listen on as the user gives it, "HOST" or "HOST:PORT" (an IPv6 address in
// brackets), the default port where none is given. Throws net::NetworkError naming what is
// wrong ("listening address '127.0.0.1:99999': the port runs 1-65535").
net::Address ParseListenAddress(std::string_view text);

}  // namespace orvalgrid::digimode
