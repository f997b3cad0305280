// The digital-mode program's datagrams, from any bytes: taken or refused with a reason, never a
// read past the end; a datagram taken is written back to a message that reads the same; the
// pair followed and the QSOs logged take whatever is taken.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "digimode/follow.h"
#include "digimode/grid_in_text.h"
#include "digimode/logged_qsos.h"
#include "digimode/message.h"
#include "fuzz/fuzz_check.h"

using namespace orvalgrid::digimode;
using orvalgrid::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Copied to a buffer of exactly its size, so that a read past the end is caught.
  const std::vector<char> bytes(data, data + size);
  const std::string_view datagram(bytes.data(), bytes.size());
  static QsoUnderWay follow;
  static LoggedQsos logged;
  std::vector<LoggedQso> ready;
  // A clock that moves on a little with each input, so that held QSOs expire too.
  static Clock::time_point now;
  now += std::chrono::milliseconds(size);

  const auto read = ReadMessage(datagram);
  if (const auto* refused = std::get_if<std::string>(&read)) {
    Require(!refused->empty(), "a refusal gives its reason");
  } else {
    const Message& message = std::get<Message>(read);
    const std::string written = WriteMessage(message);
    const auto again = ReadMessage(written);
    Require(std::holds_alternative<Message>(again), "a message written reads again");
    Require(WriteMessage(std::get<Message>(again)) == written, "and reads as it was written");
    follow.Take(message);
    logged.Take(message, now, ready);
    logged.Expire(now, ready);
    if (const auto* decode = std::get_if<Decode>(&message.body)) {
      if (const auto heard = GridInText(decode->text)) {
        Require(heard->grid.size() == 4 && !heard->call.empty(), "a grid heard has its sender");
      }
    }
  }
  GridInText(datagram);
  return 0;
}
