#include "net/datagram_receiver.h"

#include <algorithm>
#include <cstring>

#include "net/sockets.h"

namespace orvalgrid::net {
namespace {

bool IsGroup(const sockaddr_in& address) {
  return (ntohl(address.sin_addr.s_addr) >> 28) == 0xe;  // 224.0.0.0/4
}

bool IsLoopback(const sockaddr_storage& from) {
  if (from.ss_family != AF_INET) return false;
  const auto& v4 = reinterpret_cast<const sockaddr_in&>(from);
  return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
}

// Whether the address is one of this machine's: loopback, or one a socket can be bound to. A
// program that sends to a group through another interface than loopback still sends from this
// machine, and the copy that comes back to its companions carries that interface's address.
bool IsOwnAddress(const sockaddr_storage& from) {
  if (IsLoopback(from)) return true;
  if (from.ss_family != AF_INET) return false;
  sockaddr_in own = reinterpret_cast<const sockaddr_in&>(from);
  own.sin_port = 0;
  const SocketHandle probe = OpenSocket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  return probe.Valid() &&
         bind(Native(probe), reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0;
}

// The IPv4 address of a sender, 0 for any other.
std::uint32_t V4Address(const sockaddr_storage& from) {
  if (from.ss_family != AF_INET) return 0;
  return reinterpret_cast<const sockaddr_in&>(from).sin_addr.s_addr;
}

// Whether a datagram on a group comes from this machine; the last sender found so is kept in
// lastOwn, so that the program's stream of datagrams costs one look.
bool FromThisMachine(const sockaddr_storage& from, std::uint32_t& lastOwn) {
  const std::uint32_t address = V4Address(from);
  if (address != 0 && address == lastOwn) return true;
  if (!IsOwnAddress(from)) return false;
  lastOwn = address;
  return true;
}

std::string SystemText(int error) {
#ifdef _WIN32
  return "error " + std::to_string(error);
#else
  return std::strerror(error);
#endif
}

}  // namespace

DatagramReceiver::DatagramReceiver(const Address& address) {
  const std::string failure = "cannot listen on " + AddressText(address) + ": ";
  const auto fail = [&](const std::string& why) { return NetworkError(failure + why); };
  sockaddr_storage bound{};
  socklen_t boundLength = 0;
  {
    const Resolved found(address, SOCK_DGRAM, true, failure);
    std::memcpy(&bound, found.First()->ai_addr, found.First()->ai_addrlen);
    boundLength = static_cast<socklen_t>(found.First()->ai_addrlen);
  }

  socket_ = OpenSocket(bound.ss_family, SOCK_DGRAM, IPPROTO_UDP);
  if (!socket_.Valid()) throw fail(SystemText(LastError()));
  const Socket s = Native(socket_);
  ip_mreq membership{};
  if (bound.ss_family == AF_INET) {
    auto& v4 = reinterpret_cast<sockaddr_in&>(bound);
    group_ = IsGroup(v4);
    if (group_) {
      membership.imr_multiaddr = v4.sin_addr;
      membership.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
      const int on = 1;
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
#ifdef _WIN32
      v4.sin_addr.s_addr = htonl(INADDR_ANY);  // Windows binds no group address
#endif
    }
  } else if (reinterpret_cast<const sockaddr_in6&>(bound).sin6_addr.s6_addr[0] == 0xff) {
    throw fail("an IPv6 group is not joined here: use one of 224.0.0.0 to 239.255.255.255");
  }
  if (bind(s, reinterpret_cast<const sockaddr*>(&bound), boundLength) != 0) {
    throw fail(SystemText(LastError()));
  }
  if (group_ && setsockopt(s, IPPROTO_IP, IP_ADD_MEMBERSHIP,
                           reinterpret_cast<const char*>(&membership), sizeof membership) != 0) {
    throw fail("cannot join the group: " + SystemText(LastError()));
  }
}

bool DatagramReceiver::Receive(std::string& datagram, std::chrono::milliseconds timeout) {
  const Socket s = Native(socket_);
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (!AwaitReady(s, POLLIN, std::max(left, std::chrono::milliseconds(0)))) return false;
    datagram.resize(kLargestDatagram);
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    const auto received = recvfrom(s, datagram.data(), static_cast<int>(datagram.size()), 0,
                                   reinterpret_cast<sockaddr*>(&from), &length);
    if (received >= 0 && (!group_ || FromThisMachine(from, ownSender_))) {
      datagram.resize(static_cast<std::size_t>(received));
      return true;
    }
    // A datagram too large (Windows reports it), a refused earlier reply, or one from elsewhere
    // on a group: none taken; wait on.
  }
}

}  // namespace orvalgrid::net
