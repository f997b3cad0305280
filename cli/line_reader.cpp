/*
 * Cuts the bytes of a file descriptor into chunks of whole lines. Next takes lines from the buffer
 * and calls Fill only once all of it is taken, as Fill overwrites it. A line that spans several
 * reads is carried on through lineLength_.
 */
#include "cli/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orvalgrid {

bool LineReader::Fill() {
  while (!ended_) {
#ifdef _WIN32
    const int n = _read(fd_, buffer_, sizeof buffer_);
#else
    const ssize_t n = read(fd_, buffer_, sizeof buffer_);
#endif
    if (n > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    // A signal that interrupts the read is no error: the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    ended_ = true;
    error_ = n < 0 ? errno : 0;
  }
  return false;
}

bool LineReader::Next(std::string& chunk) {
  chunk.clear();
  std::size_t weight = 0;
  while (begin_ < end_ || Fill()) {
    const char* start = buffer_ + begin_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : end_ - begin_;
    // Up to one byte past the limit is kept, to show that the line is too long.
    const std::size_t kept = std::min(length, kMaxLineBytes + 1 - lineLength_);
    chunk.append(start, kept);
    lineLength_ += kept;
    begin_ += length;
    if (newline == nullptr) continue;
    chunk += '\n';
    ++begin_;
    // Weighs the line as kept, its newline and perLine_: 10 bytes with a perLine_ of 50 weigh 61.
    // The check follows a whole line, so a chunk may pass chunkBytes_ by part of its last line's
    // weight.
    weight += lineLength_ + 1 + perLine_;
    lineLength_ = 0;
    if (weight >= chunkBytes_) return true;
  }
  lineLength_ = 0;
  return !chunk.empty();
}

}  // namespace orvalgrid
