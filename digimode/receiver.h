// Where the program's datagrams are received: a UDP port on an address of this machine, or a
// multicast group (224.0.0.0 to 239.255.255.255), where several listeners share the port.
//
// A group is joined on the loopback interface (the program's outgoing interface for companions on
// the same computer: "lo" in its reporting settings), and only datagrams from this machine (from
// loopback, or from an address of its own, as a program that sends through another interface
// does) are taken from it: a listener beside a logger on one computer is not open to the network
// around it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "rotator/line_channel.h"

namespace orvalgrid::digimode {

// Where the program sends its messages unless told otherwise.
inline constexpr std::string_view kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 2237;

// An address to listen on as the user gives it, "HOST" or "HOST:PORT" (an IPv6 address in
// brackets), the default port where none is given. Throws rotator::RotatorError naming what is
// wrong ("listening address '127.0.0.1:99999': the port runs 1-65535").
rotator::Address ParseListenAddress(std::string_view text);

// The largest datagram taken whole: UDP's own limit.
inline constexpr std::size_t kLargestDatagram = 65535;

class Receiver {
 public:
  // Binds the port (and joins the group); throws rotator::RotatorError naming the address and
  // what is wrong ("cannot listen on 127.0.0.1:2237: Address already in use").
  explicit Receiver(const rotator::Address& address);
  ~Receiver();
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  // Waits up to the timeout for the next datagram; false when none came.
  bool Receive(std::string& datagram, std::chrono::milliseconds timeout);
  // Sends a datagram back to where the last one came from (a reply to the program).
  void Reply(std::string_view datagram);

 private:
  std::intptr_t socket_;
  bool group_ = false;
  std::uint32_t ownSender_ = 0;  // the last sender found to be this machine's, not loopback
  alignas(8) unsigned char sender_[128] = {};  // a sockaddr_storage
  int senderLength_ = 0;
};

}  // namespace orvalgrid::digimode
