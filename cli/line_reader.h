// Batch input in chunks of whole lines, in bounded memory whatever the input: no line is held
// longer than kMaxLineBytes and a byte, however long it runs.
#pragma once

#include <cstddef>
#include <string>

namespace orvalgrid {

// Far more than any line of locators or coordinates needs.
inline constexpr std::size_t kMaxLineBytes = 4096;

class LineReader {
 public:
  // Chunks end once their bytes, and perLine more for each of their lines (what their results
  // will take), reach chunkBytes.
  LineReader(int fd, std::size_t chunkBytes, std::size_t perLine)
      : fd_(fd), chunkBytes_(chunkBytes), perLine_(perLine) {}

  // The next chunk: whole lines, each ending in '\n' but for the input's last line, which may
  // not. A line longer than kMaxLineBytes comes cut to kMaxLineBytes + 1 bytes, so that it is
  // seen to be too long; the rest of it is read and dropped. False at the end of the input, or
  // on a read error (then Error() is its errno).
  bool Next(std::string& chunk);

  int Error() const { return error_; }

 private:
  // Reads more input into the buffer; false at its end or on an error.
  bool Fill();

  int fd_;
  std::size_t chunkBytes_, perLine_;
  char buffer_[1 << 16];
  std::size_t begin_ = 0, end_ = 0;  // what the buffer holds and is not yet taken
  std::size_t lineLength_ = 0;       // of the line being taken, as far as it was kept
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace orvalgrid
