// The network room's pure parts, on every platform: a byte stream cut into lines however it
// arrives, and addresses written back as they are read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/address.h"
#include "net/line_framer.h"

namespace orvalgrid::net {
namespace {

TEST(LineFramer, CutsLinesHoweverTheBytesArrive) {
  struct Row {
    std::vector<std::string> parts;
    std::vector<std::string> lines;
    std::size_t pending;
  };
  const Row rows[] = {
      {{"RPRT 0\n"}, {"RPRT 0"}, 0},
      {{"180.0\r\n0.0\n"}, {"180.0", "0.0"}, 0},
      {{"18", "0.0\r", "\n0."}, {"180.0"}, 2},  // a CR LF split between two reads
      {{"\n\n"}, {"", ""}, 0},
      {{"no end"}, {}, 6},
      {{"a\rb\n"}, {"a\rb"}, 0},  // a CR within a line is the line's
  };
  for (const Row& row : rows) {
    LineFramer framer;
    std::vector<std::string> lines;
    for (const std::string& part : row.parts) {
      framer.Add(part);
      while (std::optional<std::string> line = framer.Next()) lines.push_back(*line);
    }
    EXPECT_EQ(lines, row.lines) << row.parts.front();
    EXPECT_EQ(framer.Pending(), row.pending) << row.parts.front();
  }
}

TEST(Address, ReadAndWrittenBack) {
  for (const char* text : {"127.0.0.1:2237", "[::1]:4533", "shack:4533"}) {
    EXPECT_EQ(AddressText(ParseAddress(text, 1, "address")), text);
  }
  EXPECT_EQ(AddressText(ParseAddress("224.0.0.1", 2237, "address")), "224.0.0.1:2237");
  EXPECT_THROW(ParseAddress("x:0", 1, "listening address"), NetworkError);
}

}  // namespace
}  // namespace orvalgrid::net
