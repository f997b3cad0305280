// One socket, owned: closed when its owner ends, handed on by moving. Its platform's calls are
// net/sockets.h's.
#pragma once

#include <cstdint>
#include <utility>

namespace orvalgrid::net {

class SocketHandle {
 public:
  static constexpr std::intptr_t kNone = -1;  // INVALID_SOCKET too

  SocketHandle() = default;
  explicit SocketHandle(std::intptr_t native) : native_(native) {}
  SocketHandle(SocketHandle&& other) noexcept : native_(std::exchange(other.native_, kNone)) {}
  SocketHandle& operator=(SocketHandle&& other) noexcept {
    std::swap(native_, other.native_);
    return *this;
  }
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;
  ~SocketHandle();

  std::intptr_t Native() const { return native_; }
  bool Valid() const { return native_ != kNone; }

 private:
  std::intptr_t native_ = kNone;
};

}  // namespace orvalgrid::net
