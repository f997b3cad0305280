// What the log annotation's tests and fuzz target share: the input in pieces, and the output
// without what the annotation inserted.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "adif/scanner.h"

namespace orvalgrid::adif::testing {

// The input handed over in pieces of one size, as a pipe or a slow disk would.
class PieceSource : public ByteSource {
 public:
  PieceSource(std::string_view input, std::size_t piece) : rest_(input), piece_(piece) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, piece_, rest_.size()});
    rest_.copy(buffer, n);
    rest_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view rest_;
  std::size_t piece_;
};

// The text with every "<DISTANCE:n>data" the annotation writes taken out, and how many there
// were.
inline std::string WithoutDistances(std::string text, std::size_t* count = nullptr) {
  constexpr std::string_view kTag = "<DISTANCE:";
  std::size_t found = 0;
  for (std::size_t at; (at = text.find(kTag)) != std::string::npos; ++found) {
    const std::size_t close = text.find('>', at);
    const std::size_t length = std::stoul(text.substr(at + kTag.size(), close - at - kTag.size()));
    text.erase(at, close + 1 - at + length);
  }
  if (count) *count = found;
  return text;
}

}  // namespace orvalgrid::adif::testing
