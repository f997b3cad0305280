// A text connection to a TCP server, a line at a time, with a time limit on connecting and on
// every line waited for: a server that is not there, closes, or never answers is an error, never
// a hang.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "net/address.h"
#include "net/line_framer.h"
#include "net/socket_handle.h"

namespace orvalgrid::net {

// The longest line a reply may have: a station's servers send a few dozen bytes.
inline constexpr std::size_t kLongestLine = 4096;

// How the messages name the server: what is asked for at an address ("no rotator at ...") and
// the server itself ("the rotator daemon at ... closed the connection").
struct ServerNames {
  std::string_view wanted;
  std::string_view server;
};

class LineChannel {
 public:
  // Connects within the time limit; throws NetworkError when no server answers there.
  LineChannel(const Address& address, std::chrono::milliseconds timeout, ServerNames names);

  void Send(std::string_view text);
  // The next line, without its end (LF or CR LF); throws NetworkError when none comes within the
  // time limit, the server closes, or the line runs past kLongestLine.
  std::string ReadLine(std::chrono::milliseconds timeout);

 private:
  NetworkError Failure(const std::string& what) const;

  ServerNames names_;
  std::string address_;  // for messages
  SocketHandle socket_;
  LineFramer received_;
};

}  // namespace orvalgrid::net
