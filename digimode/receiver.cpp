#include "digimode/receiver.h"

#include <cstring>

#include "rotator/sockets.h"

namespace orvalgrid::digimode {
namespace {

using rotator::RotatorError;
using rotator::Socket;

constexpr std::intptr_t kNoSocket = -1;

// The top four bits are 0xe from 224 (0xe0) to 239 (0xef).
bool IsGroup(const sockaddr_in& address) {
  return (ntohl(address.sin_addr.s_addr) >> 28) == 0xe;  // 224.0.0.0/4
}

// IPv4 is enough here: only an IPv4 address sets group_, and Receive asks this only for a group.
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
  const Socket probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (probe == static_cast<Socket>(kNoSocket)) return false;
  const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0;
  rotator::CloseSocket(probe);
  return bound;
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
  // Winsock's codes are not errno values, so strerror would not describe them.
  return "error " + std::to_string(error);
#else
  return std::strerror(error);
#endif
}

}  // namespace

rotator::Address ParseListenAddress(std::string_view text) {
  return rotator::ParseAddress(text, kDefaultPort, "listening address");
}

Receiver::Receiver(const rotator::Address& address) : socket_(kNoSocket) {
  static_assert(sizeof sender_ >= sizeof(sockaddr_storage));
  rotator::StartSockets();
  const std::string name = rotator::AddressText(address);
  // A constructor that throws gets no destructor call, so the socket is closed here if it was
  // opened.
  const auto fail = [&](const std::string& why) {
    if (socket_ != kNoSocket) rotator::CloseSocket(static_cast<Socket>(socket_));
    return RotatorError("cannot listen on " + name + ": " + why);
  };
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
    throw fail("the host is not known");
  }
  // The first address found is the one used, copied because freeaddrinfo releases the list.
  sockaddr_storage bound{};
  std::memcpy(&bound, found->ai_addr, found->ai_addrlen);
  const auto boundLength = static_cast<socklen_t>(found->ai_addrlen);
  freeaddrinfo(found);

  const Socket s = socket(bound.ss_family, SOCK_DGRAM, IPPROTO_UDP);
  if (s == static_cast<Socket>(kNoSocket)) throw fail(SystemText(rotator::LastError()));
  socket_ = static_cast<std::intptr_t>(s);
  ip_mreq membership{};
  if (bound.ss_family == AF_INET) {
    auto& v4 = reinterpret_cast<sockaddr_in&>(bound);
    group_ = IsGroup(v4);
    if (group_) {
      // The group is saved before the Windows branch below overwrites the address to bind. It is
      // joined on the loopback interface, where programs on this machine send.
      membership.imr_multiaddr = v4.sin_addr;
      membership.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
      const int on = 1;
      // This must be set before bind to let several programs listen on the same group and port.
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
#ifdef _WIN32
      v4.sin_addr.s_addr = htonl(INADDR_ANY);  // Windows binds no group address
#endif
    }
  } else if (reinterpret_cast<const sockaddr_in6&>(bound).sin6_addr.s6_addr[0] == 0xff) {
    throw fail("an IPv6 group is not joined here: use one of 224.0.0.0 to 239.255.255.255");
  }
  if (bind(s, reinterpret_cast<const sockaddr*>(&bound), boundLength) != 0) {
    throw fail(SystemText(rotator::LastError()));
  }
  if (group_ && setsockopt(s, IPPROTO_IP, IP_ADD_MEMBERSHIP,
                           reinterpret_cast<const char*>(&membership), sizeof membership) != 0) {
    throw fail("cannot join the group: " + SystemText(rotator::LastError()));
  }
}

Receiver::~Receiver() { rotator::CloseSocket(static_cast<Socket>(socket_)); }

bool Receiver::Receive(std::string& datagram, std::chrono::milliseconds timeout) {
  const auto s = static_cast<Socket>(socket_);
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (!rotator::Await(s, POLLIN, std::max(left, std::chrono::milliseconds(0)))) return false;
    datagram.resize(kLargestDatagram);
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    const auto received = recvfrom(s, datagram.data(), static_cast<int>(datagram.size()), 0,
                                   reinterpret_cast<sockaddr*>(&from), &length);
    if (received >= 0 && (!group_ || FromThisMachine(from, ownSender_))) {
      datagram.resize(static_cast<std::size_t>(received));
      std::memcpy(sender_, &from, length);
      senderLength_ = static_cast<int>(length);
      return true;
    }
    // A datagram too large (Windows reports it), a refused earlier reply, or one from elsewhere
    // on a group: none taken; wait on.
  }
}

void Receiver::Reply(std::string_view datagram) {
  // The length stays 0 until Receive has taken a datagram, so there is nobody to answer before
  // that.
  if (senderLength_ == 0) return;
  sendto(static_cast<Socket>(socket_), datagram.data(), static_cast<int>(datagram.size()), 0,
         reinterpret_cast<const sockaddr*>(sender_), static_cast<socklen_t>(senderLength_));
}

}  // namespace orvalgrid::digimode
