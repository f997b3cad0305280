// Free ports on loopback, and datagrams sent as the digital-mode program sends them, to a UDP port
// there or to a group through the loopback interface (the program's outgoing interface for
// companions on the same computer), from a port of their own; on Linux and under Wine.
#pragma once

#include <cstdint>
#include <string>

#ifndef _WIN32
#include <arpa/inet.h>
#endif

#include "net/sockets.h"

namespace orvalgrid::testing {

// A loopback port of the socket type (SOCK_STREAM for a server, SOCK_DGRAM for datagrams) that
// no one uses now.
inline int FreePort(int type) {
  net::StartSockets();
  const auto s = socket(AF_INET, type, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  net::CloseSocket(s);
  return ntohs(address.sin_port);
}

inline int FreeUdpPort() { return FreePort(SOCK_DGRAM); }

// False, with nothing sent, where the interface a group's datagram leaves by cannot be chosen
// (qemu's user-mode emulation does not pass that option on).
inline bool SendDatagram(const std::string& host, int port, const std::string& datagram) {
  net::StartSockets();
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, host.c_str(), &to.sin_addr);
  const bool group = (ntohl(to.sin_addr.s_addr) >> 28) == 0xe;  // 224.0.0.0/4
  const auto s = socket(AF_INET, SOCK_DGRAM, 0);
  in_addr loopback{};
  loopback.s_addr = htonl(INADDR_LOOPBACK);
  if (group && setsockopt(s, IPPROTO_IP, IP_MULTICAST_IF, reinterpret_cast<const char*>(&loopback),
                          sizeof loopback) != 0) {
    net::CloseSocket(s);
    return false;
  }
  sendto(s, datagram.data(), static_cast<int>(datagram.size()), 0,
         reinterpret_cast<const sockaddr*>(&to), sizeof to);
  net::CloseSocket(s);
  return true;
}

}  // namespace orvalgrid::testing
