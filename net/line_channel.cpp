/*
 * Connects to a server over TCP, then sends text and reads lines. The socket is made non-blocking
 * before it connects and stays so, which is why sending and reading wait in AwaitReady, where a
 * time limit holds. Received bytes gather in the framer, which outlives a single ReadLine call,
 * and failures become NetworkErrors that name the server and its address.
 */
#include "net/line_channel.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "net/sockets.h"

namespace orvalgrid::net {
namespace {

// A server that has gone away fails the send, instead of ending the program with SIGPIPE.
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// Cut to tenths, not rounded: 2599 ms reads "2.5 s".
std::string Seconds(std::chrono::milliseconds timeout) {
  return std::to_string(timeout.count() / 1000) + "." + std::to_string(timeout.count() / 100 % 10) +
         " s";
}

// A socket connected to one of the host's addresses within the time, or the reason there is none.
SocketHandle Connect(const Address& address, std::chrono::milliseconds timeout,
                     const std::string& failure) {
  const Resolved found(address, SOCK_STREAM, false, failure);
  std::string reason = "no server listens there";
  SocketHandle connected;
  for (const addrinfo* a = found.First(); a != nullptr && !connected.Valid(); a = a->ai_next) {
    SocketHandle s = OpenSocket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (!s.Valid()) continue;
    SetNonBlocking(Native(s));
    bool ok = connect(Native(s), a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0;
    if (!ok && InProgress(LastError())) {
      if (!AwaitReady(Native(s), POLLOUT, timeout)) {
        reason = "nothing answered within " + Seconds(timeout);
      } else {
        // A socket becomes writable when its connection fails as well as when it succeeds;
        // SO_ERROR tells which.
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(Native(s), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length);
        ok = error == 0;
      }
    }
    // A valid handle ends the loop; a socket that failed is closed as s leaves scope.
    if (ok) connected = std::move(s);
  }
  if (!connected.Valid()) throw NetworkError(failure + reason);
  return connected;
}

}  // namespace

// Members are initialized in the order of their declaration, so address_ must stay before socket_,
// whose failure text uses it.
LineChannel::LineChannel(const Address& address, std::chrono::milliseconds timeout,
                         ServerNames names)
    : names_(names),
      address_(AddressText(address)),
      socket_(Connect(address, timeout,
                      "no " + std::string(names.wanted) + " at " + address_ + ": ")) {}

NetworkError LineChannel::Failure(const std::string& what) const {
  return NetworkError(std::string(names_.server) + " at " + address_ + " " + what);
}

// send may take only part of the text, so the loop goes on with the rest. Nothing is appended: the
// caller supplies the line's end.
void LineChannel::Send(std::string_view text) {
  while (!text.empty()) {
    const auto sent = send(Native(socket_), text.data(), static_cast<int>(text.size()), kSendFlags);
    if (sent < 0) {
      if (InProgress(LastError()) || LastError() == EAGAIN || LastError() == EINTR) {
        if (!AwaitReady(Native(socket_), POLLOUT, std::chrono::seconds(5)))
          throw Failure("takes no more commands");
        continue;
      }
      throw Failure("closed the connection");
    }
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string LineChannel::ReadLine(std::chrono::milliseconds timeout) {
  // Fixed once, so that a server sending a few bytes at a time cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Comes before any waiting: one recv may bring several lines, and the later ones are returned
    // without touching the socket.
    if (std::optional<std::string> line = received_.Next()) return std::move(*line);
    // Next found no LF, so what is pending is a single unfinished line.
    if (received_.Pending() > kLongestLine)
      throw Failure("sent a line longer than " + std::to_string(kLongestLine) + " bytes");
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !AwaitReady(Native(socket_), POLLIN, left))
      throw Failure("did not answer within " + Seconds(timeout));
    char bytes[1024];
    const auto received = recv(Native(socket_), bytes, sizeof bytes, 0);
    if (received == 0) throw Failure("closed the connection");
    if (received < 0) {
      // Nothing was read, but the connection still stands; the deadline bounds the retries.
      if (LastError() == EINTR || LastError() == EAGAIN || InProgress(LastError())) continue;
      throw Failure("closed the connection");
    }
    received_.Add(std::string_view(bytes, static_cast<std::size_t>(received)));
  }
}

}  // namespace orvalgrid::net
