// The few calls in which the platforms' sockets differ, under one name each: Winsock on
// Windows, the POSIX calls elsewhere.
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

#include "rotator/protocol.h"

namespace orvalgrid::rotator {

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
  if (!started) throw RotatorError("the network is not available (Winsock did not start)");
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

// Waits for the socket to be ready for the events; false when the time runs out first.
inline bool Await(Socket s, short events, std::chrono::milliseconds timeout) {
  pollfd fd{};
  fd.fd = s;
  fd.events = events;
  int ready;
  do {
    ready = Poll(&fd, static_cast<int>(timeout.count()));
  } while (ready < 0 && LastError() == EINTR);
  return ready > 0;
}

}  // namespace orvalgrid::rotator
