/*
 * Carries text lines over a TCP connection with bounded waits. ParseAddress() splits what the user
 * typed into host and port, Connect() resolves the host and tries its addresses in turn, and a
 * LineChannel then owns the resulting socket until it is destroyed or moved from. The socket is
 * non-blocking, so Send() and ReadLine() wait through Await() when it is not ready. Received bytes
 * gather in pending_, which outlives each call because one receive may hold several lines or part
 * of one.
 */
#include "rotator/line_channel.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "rotator/protocol.h"
#include "rotator/sockets.h"

namespace orvalgrid::rotator {
namespace {

constexpr std::intptr_t kNoSocket = -1;

// A server that has gone away fails the send, instead of ending the program with SIGPIPE.
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

Socket Native(std::intptr_t s) { return static_cast<Socket>(s); }

std::string Seconds(std::chrono::milliseconds timeout) {
  return std::to_string(timeout.count() / 1000) + "." + std::to_string(timeout.count() / 100 % 10) +
         " s";
}

// A socket connected to one of the host's addresses within the time, or the reason there is none.
std::intptr_t Connect(const Address& address, std::chrono::milliseconds timeout,
                      const std::string& name) {
  StartSockets();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  if (getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr)
    throw RotatorError("no rotator at " + name + ": the host is not known");
  std::string reason = "no server listens there";
  std::intptr_t connected = kNoSocket;
  for (addrinfo* a = found; a != nullptr && connected == kNoSocket; a = a->ai_next) {
    const Socket s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s == static_cast<Socket>(kNoSocket)) continue;
    // Set before connect(), which would otherwise block for as long as the system likes, past the
    // timeout.
    SetNonBlocking(s);
    bool ok = connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) == 0;
    if (!ok && InProgress(LastError())) {
      if (!Await(s, POLLOUT, timeout)) {
        reason = "nothing answered within " + Seconds(timeout);
      } else {
        // Becoming writable says that the attempt has ended, not that it succeeded; the pending
        // socket error tells, 0 being success.
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length);
        ok = error == 0;
      }
    }
    if (ok) {
      connected = static_cast<std::intptr_t>(s);
    } else {
      CloseSocket(s);
    }
  }
  // Freed before the throw below, which would otherwise leak the list.
  freeaddrinfo(found);
  if (connected == kNoSocket) throw RotatorError("no rotator at " + name + ": " + reason);
  return connected;
}

}  // namespace

Address ParseAddress(std::string_view text, int defaultPort, std::string_view role) {
  const auto fail = [&](const char* why) {
    return RotatorError(std::string(role) + " '" + std::string(text) + "': " + why);
  };
  Address address{std::string(text), defaultPort};
  std::string_view portText;
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) throw fail("an IPv6 address ends with ']'");
    // For [::1]:4533 the bracket closes at index 4, so the host is ::1 and the port text starts at
    // index 6.
    address.host = std::string(text.substr(1, close - 1));
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') throw fail("a port follows the address after ':'");
      portText = text.substr(close + 2);
      if (portText.empty()) throw fail("the port is missing after ':'");
    }
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    // The first and last colon differ when there are several, as in ::1, where a port could not be
    // told from the address.
    if (text.find(':') != colon) throw fail("an IPv6 address goes in brackets: [::1]:4533");
    address.host = std::string(text.substr(0, colon));
    portText = text.substr(colon + 1);
    if (portText.empty()) throw fail("the port is missing after ':'");
  }
  if (address.host.empty()) throw fail("the host is missing");
  if (!portText.empty()) {
    int port = 0;
    for (const char c : portText) {
      if (c < '0' || c > '9') throw fail("the port is a number, 1-65535");
      // Testing before the next digit is added keeps port at 655359 at most, so a long run of
      // digits cannot overflow; 99999 passes here and is refused after the loop.
      if (port > 65535) throw fail("the port runs 1-65535");
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) throw fail("the port runs 1-65535");
    address.port = port;
  }
  return address;
}

std::string AddressText(const Address& address) {
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

LineChannel::LineChannel(const Address& address, std::chrono::milliseconds timeout)
    : socket_(kNoSocket), address_(AddressText(address)) {
  // If this throws, the destructor does not run; no socket is lost by that, as socket_ still holds
  // kNoSocket.
  socket_ = Connect(address, timeout, address_);
}

// The source is left with kNoSocket, so that its destructor does not close the socket now owned
// here.
LineChannel::LineChannel(LineChannel&& other) noexcept
    : socket_(std::exchange(other.socket_, kNoSocket)),
      address_(std::move(other.address_)),
      pending_(std::move(other.pending_)) {}

LineChannel::~LineChannel() {
  if (socket_ != kNoSocket) CloseSocket(Native(socket_));
}

void LineChannel::Send(std::string_view text) {
  while (!text.empty()) {
    const auto sent = send(Native(socket_), text.data(), static_cast<int>(text.size()), kSendFlags);
    if (sent < 0) {
      if (InProgress(LastError()) || LastError() == EAGAIN || LastError() == EINTR) {
        if (!Await(Native(socket_), POLLOUT, std::chrono::seconds(5)))
          throw RotatorError("the rotator daemon at " + address_ + " takes no more commands");
        continue;
      }
      throw RotatorError("the rotator daemon at " + address_ + " closed the connection");
    }
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string LineChannel::ReadLine(std::chrono::milliseconds timeout) {
  // One deadline serves the whole line: a server that trickles bytes cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Looked for before receiving, so a line already held is returned without touching the socket,
    // even with no time left.
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    // With receives of at most 1024 bytes, this stops pending_ from growing past 5120 however long
    // the line.
    if (pending_.size() > kLongestLine)
      throw RotatorError("the rotator daemon at " + address_ + " sent a line longer than " +
                         std::to_string(kLongestLine) + " bytes");
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Await(Native(socket_), POLLIN, left))
      throw RotatorError("the rotator daemon at " + address_ + " did not answer within " +
                         Seconds(timeout));
    char bytes[1024];
    const auto received = recv(Native(socket_), bytes, sizeof bytes, 0);
    if (received == 0)
      throw RotatorError("the rotator daemon at " + address_ + " closed the connection");
    if (received < 0) {
      if (LastError() == EINTR || LastError() == EAGAIN || InProgress(LastError())) continue;
      throw RotatorError("the rotator daemon at " + address_ + " closed the connection");
    }
    pending_.append(bytes, static_cast<std::size_t>(received));
  }
}

}  // namespace orvalgrid::rotator
