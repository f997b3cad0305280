// Where a peer's datagrams are received: a UDP port on an address of this machine, or a
// multicast group (224.0.0.0 to 239.255.255.255), where several listeners share the port.
//
// A group is joined on the loopback interface (a program's outgoing interface for companions on
// the same computer), and only datagrams from this machine (from loopback, or from an address of
// its own, as a program that sends through another interface does) are taken from it: a listener
// beside a logger on one computer is not open to the network around it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/address.h"
#include "net/socket_handle.h"

namespace orvalgrid::net {

// The largest datagram taken whole: UDP's own limit.
inline constexpr std::size_t kLargestDatagram = 65535;

class DatagramReceiver {
 public:
  // Binds the port (and joins the group); throws NetworkError naming the address and what is
  // wrong ("cannot listen on 127.0.0.1:2237: Address already in use").
  explicit DatagramReceiver(const Address& address);

  // Waits up to the timeout for the next datagram; false when none came.
  bool Receive(std::string& datagram, std::chrono::milliseconds timeout);

 private:
  SocketHandle socket_;
  bool group_ = false;
  std::uint32_t ownSender_ = 0;  // the last sender found to be this machine's, not loopback
};

}  // namespace orvalgrid::net
