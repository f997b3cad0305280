// The few calls in which the platforms' sockets differ, under one name each: Winsock on
// Windows, the POSIX calls elsewhere. For the network room's own files.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <string>

#include "net/address.h"
#include "net/socket_handle.h"

namespace orvalgrid::net {

#ifdef _WIN32
using Socket = SOCKET;
inline int Poll(pollfd* fd, int milliseconds) { return WSAPoll(fd, 1, milliseconds); }
inline void CloseSocket(Socket s) { closesocket(s); }
inline int LastError() { return WSAGetLastError(); }
inline bool InProgress(int error) { return error == WSAEWOULDBLOCK; }
inline void SetNonBlocking(Socket s) {
  u_long on = 1;
  ioctlsocket(s, FIONBIO, &on);
}
// Winsock is started once for the process and left running until it ends.
inline void StartSockets() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) throw NetworkError("the network is not available (Winsock did not start)");
}
#else
using Socket = int;
inline int Poll(pollfd* fd, int milliseconds) { return poll(fd, 1, milliseconds); }
inline void CloseSocket(Socket s) { close(s); }
inline int LastError() { return errno; }
inline bool InProgress(int error) { return error == EINPROGRESS; }
inline void SetNonBlocking(Socket s) { fcntl(s, F_SETFL, fcntl(s, F_GETFL) | O_NONBLOCK); }
inline void StartSockets() {}
#endif

inline Socket Native(const SocketHandle& s) { return static_cast<Socket>(s.Native()); }

// A new socket, or none (not Valid) when the system gives none.
inline SocketHandle OpenSocket(int family, int type, int protocol) {
  return SocketHandle(static_cast<std::intptr_t>(socket(family, type, protocol)));
}

// The host's addresses for a socket of the type (SOCK_STREAM, SOCK_DGRAM): to connect to, or to
// bind (passive); held until it ends. A host without one throws NetworkError: failure, then "the
// host is not known".
class Resolved {
 public:
  Resolved(const Address& address, int type, bool passive, const std::string& failure) {
    StartSockets();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = type;
    hints.ai_flags = passive ? AI_PASSIVE : 0;
    const std::string port = std::to_string(address.port);
    if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found_) != 0 ||
        found_ == nullptr) {
      throw NetworkError(failure + "the host is not known");
    }
  }
  ~Resolved() { freeaddrinfo(found_); }
  Resolved(const Resolved&) = delete;
  Resolved& operator=(const Resolved&) = delete;

  const addrinfo* First() const { return found_; }

 private:
  addrinfo* found_ = nullptr;
};

// Waits for the socket to be ready for the events; false when the time runs out first.
inline bool AwaitReady(Socket s, short events, std::chrono::milliseconds timeout) {
  pollfd fd{};
  fd.fd = s;
  fd.events = events;
  int ready;
  do {
    ready = Poll(&fd, static_cast<int>(timeout.count()));
  } while (ready < 0 && LastError() == EINTR);
  return ready > 0;
}

}  // namespace orvalgrid::net
