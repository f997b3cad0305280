// Where the program's datagrams are received: a UDP port on an address of this machine, or a
// multicast group (224.0.0.0 to 239.255.255.255), where several listeners share the port.
//
// A group is joined on the loopback interface (the program's outgoing interface for companions on
// the same computer: "lo" in its reporting settings), and only datagrams from this machine are
// taken from it: a listener beside a logger on one computer is not open to the network around it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "rotator/line_channel.h"

namespace orvalgrid::digimode {

inline constexpr int kDefaultPort = 2237;
inline constexpr std::string_view kDefaultAddress = "127.0.0.1:2237";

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
  alignas(8) unsigned char sender_[128] = {};  // a sockaddr_storage
  int senderLength_ = 0;
};

}  // namespace orvalgrid::digimode
