// The digital-mode program's UDP messages, as its network protocol lays them out: Qt's data
// stream format, big endian, after a header of the magic number 0xadbccbda, the schema number
// (2 or 3), the message type and the sending program's id. A text is utf8: a 32-bit byte count,
// 0xffffffff for a null text (read as empty), then the bytes. A time is milliseconds since
// midnight; a date and time is a Julian day (64 bits), a time and the kind of time it counts (0
// local, 1 UTC, 2 an offset from UTC in seconds, which follows).
//
// Fields that later versions of the program added at a message's end are optional: a datagram
// that ends before them gives them empty; bytes after the last field known here (fields of a
// later version) are left unread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orvalgrid::digimode {

inline constexpr std::uint32_t kMagic = 0xadbccbda;
inline constexpr std::uint32_t kOldestSchema = 2;
inline constexpr std::uint32_t kNewestSchema = 3;

enum class MessageType : std::uint32_t {
  kHeartbeat = 0,
  kStatus = 1,
  kDecode = 2,
  kClear = 3,
  kQsoLogged = 5,
  kClose = 6,
  kLocation = 11,
  kLoggedAdif = 12,
  kConfigure = 15,
};

struct Heartbeat {
  std::uint32_t maximumSchema = kOldestSchema;  // a version that does not say takes 2
  std::string version;
  std::string revision;
};

struct Status {
  std::uint64_t dialFrequency = 0;  // Hz
  std::string mode;
  std::string dxCall;
  std::string report;
  std::string txMode;
  bool txEnabled = false;
  bool transmitting = false;
  bool decoding = false;
  std::uint32_t rxOffset = 0;  // Hz
  std::uint32_t txOffset = 0;
  std::string deCall;
  std::string deGrid;
  std::string dxGrid;
};

struct Decode {
  bool isNew = false;
  std::uint32_t milliseconds = 0;  // since midnight UTC
  std::int32_t snr = 0;
  double deltaTime = 0;
  std::uint32_t offset = 0;  // Hz
  std::string mode;
  std::string text;  // "CQ DL1ABC JO62"
};

struct Clear {};
struct Close {};

// A moment in UTC: the Julian day and the milliseconds since its midnight.
struct DateTime {
  std::int64_t julianDay = 0;
  std::uint32_t milliseconds = 0;
};

struct QsoLogged {
  DateTime off;
  std::string dxCall;
  std::string dxGrid;
  std::uint64_t txFrequency = 0;  // Hz
  std::string mode;
  std::string reportSent;
  std::string reportReceived;
  std::string txPower;
  std::string comments;
  std::string name;
  DateTime on;
  std::string operatorCall;
  std::string myCall;
  std::string myGrid;
  std::string exchangeSent;
  std::string exchangeReceived;
};

struct LoggedAdif {
  std::string adif;  // a whole ADIF file of one record
};

// Sent to the program: its location for the session (a 4- or 6-character grid), and its DX call
// and grid (empty texts change nothing).
struct Location {
  std::string grid;
};
struct Configure {
  std::string dxCall;
  std::string dxGrid;
};

using Body = std::variant<Heartbeat, Status, Decode, Clear, QsoLogged, Close, LoggedAdif, Location,
                          Configure>;

struct Message {
  std::uint32_t schema = kNewestSchema;
  std::string id;  // the sending program's, "WSJT-X" unless renamed
  Body body;
};

// The type of a message's body, and its name as the protocol gives it ("QSO Logged").
MessageType TypeOf(const Body& body);
std::string_view TypeName(MessageType type);

// A datagram taken apart, or why it is refused ("ends inside the DX grid of a Status", "magic
// number 0x12345678 is not the program's", "message type 4 is not read here").
std::variant<Message, std::string> ReadMessage(std::string_view datagram);

// The datagram of a message, in its schema.
std::string WriteMessage(const Message& message);

}  // namespace orvalgrid::digimode
