// A byte stream cut into lines, as a text protocol's peer sends them: bytes in, lines out, no
// I/O.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvalgrid::net {

class LineFramer {
 public:
  // Bytes received, in order.
  void Add(std::string_view bytes) { pending_ += bytes; }
  // The next whole line, without its end (LF, or CR LF); none until its LF has come.
  std::optional<std::string> Next();
  // How many bytes wait for their line's end.
  std::size_t Pending() const { return pending_.size(); }

 private:
  std::string pending_;
};

}  // namespace orvalgrid::net
