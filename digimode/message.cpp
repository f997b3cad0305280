#include "digimode/message.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

namespace orvalgrid::digimode {
namespace {

// A null text: the byte count's value that stands for no text at all.
constexpr std::uint32_t kNullText = 0xffffffff;

// What kind of time a date and time counts: the sender's local time, UTC, or an offset from UTC.
enum TimeKind : std::uint8_t { kLocalTime = 0, kUtc = 1, kOffsetFromUtc = 2 };

// The unsigned integer of a field's size, in which its bytes are put in order.
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                  std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;

// Marks where a message's later fields begin: the fields that versions of the program added one
// after another. A datagram may end before any of them (a peer of another version stops where
// its own layout does), but not inside one.
struct LaterFields {};

// Each message's fields in the order they are sent, with their names for messages: the one
// layout that reading and writing both walk (B is the message, const for writing). Fields after
// the last one named are not read.
template <typename B, typename M>
concept Laid = std::is_same_v<std::remove_const_t<B>, M>;

// Clear and Close have no fields of their own.
template <typename Walk, typename B>
requires Laid<B, Clear> || Laid<B, Close>
void Layout(Walk&, B&) {}

template <typename Walk, typename B>
requires Laid<B, Heartbeat>
void Layout(Walk& w, B& b) {
  w(LaterFields{});
  w(b.maximumSchema, "maximum schema");
  w(b.version, "version");
  w(b.revision, "revision");
}

template <typename Walk, typename B>
requires Laid<B, Status>
void Layout(Walk& w, B& b) {
  w(b.dialFrequency, "dial frequency");
  w(b.mode, "mode");
  w(b.dxCall, "DX call");
  w(b.report, "report");
  w(b.txMode, "Tx mode");
  w(b.txEnabled, "Tx enabled");
  w(b.transmitting, "transmitting");
  w(b.decoding, "decoding");
  w(b.rxOffset, "Rx offset");
  w(b.txOffset, "Tx offset");
  w(LaterFields{});
  w(b.deCall, "DE call");
  w(b.deGrid, "DE grid");
  w(b.dxGrid, "DX grid");
}

template <typename Walk, typename B>
requires Laid<B, Decode>
void Layout(Walk& w, B& b) {
  w(b.isNew, "new");
  w(b.milliseconds, "time");
  w(b.snr, "SNR");
  w(b.deltaTime, "time offset");
  w(b.offset, "frequency offset");
  w(b.mode, "mode");
  w(b.text, "text");
}

template <typename Walk, typename B>
requires Laid<B, QsoLogged>
void Layout(Walk& w, B& b) {
  w(b.off, "time off");
  w(b.dxCall, "DX call");
  w(b.dxGrid, "DX grid");
  w(b.txFrequency, "Tx frequency");
  w(b.mode, "mode");
  w(b.reportSent, "report sent");
  w(b.reportReceived, "report received");
  w(b.txPower, "Tx power");
  w(b.comments, "comments");
  w(b.name, "name");
  w(LaterFields{});
  w(b.on, "time on");
  w(b.operatorCall, "operator call");
  w(b.myCall, "my call");
  w(b.myGrid, "my grid");
  w(b.exchangeSent, "exchange sent");
  w(b.exchangeReceived, "exchange received");
}

template <typename Walk, typename B>
requires Laid<B, LoggedAdif>
void Layout(Walk& w, B& b) { w(b.adif, "ADIF text"); }

template <typename Walk, typename B>
requires Laid<B, Location>
void Layout(Walk& w, B& b) { w(b.grid, "location"); }

template <typename Walk, typename B>
requires Laid<B, Configure>
void Layout(Walk& w, B& b) {
  // The fields before the DX call change nothing when empty, or at their largest value.
  std::string unchanged;
  std::uint32_t none = kNullText;
  bool no = false;
  w(unchanged, "mode");
  w(none, "frequency tolerance");
  w(unchanged, "submode");
  w(no, "fast mode");
  w(none, "T/R period");
  w(none, "Rx offset");
  w(b.dxCall, "DX call");
  w(b.dxGrid, "DX grid");
  w(no, "generate messages");
}

// Each message type's name and number, in the order of Body.
struct TypeRow {
  MessageType type;
  const char* name;
};
constexpr TypeRow kTypes[] = {
    {MessageType::kHeartbeat, "Heartbeat"},    {MessageType::kStatus, "Status"},
    {MessageType::kDecode, "Decode"},          {MessageType::kClear, "Clear"},
    {MessageType::kQsoLogged, "QSO Logged"},   {MessageType::kClose, "Close"},
    {MessageType::kLoggedAdif, "Logged ADIF"}, {MessageType::kLocation, "Location"},
    {MessageType::kConfigure, "Configure"},
};
static_assert(std::size(kTypes) == std::variant_size_v<Body>);

// Reads fields in turn until the first that the datagram does not hold whole; that one is the
// refusal's reason, unless the datagram ended cleanly where later fields begin.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  // The message whose fields follow, for the refusal's reason.
  void Naming(const char* message) { message_ = message; }

  void operator()(LaterFields) { later_ = true; }
  void operator()(bool& value, const char* field) {
    std::uint8_t byte = 0;
    if (Begins() && Fixed(byte, field)) value = byte != 0;
  }
  template <typename T>
  void operator()(T& value, const char* field) requires std::is_arithmetic_v<T> {
    if (Begins()) Fixed(value, field);
  }
  void operator()(std::string& text, const char* field) {
    std::uint32_t size = 0;
    if (!Begins() || !Fixed(size, field) || size == kNullText) return;
    if (size > rest_.size()) return Fail(field);
    text.assign(rest_.substr(0, size));
    rest_.remove_prefix(size);
  }
  void operator()(DateTime& time, const char* field) {
    std::uint8_t kind = 0;
    if (!Begins() || !Fixed(time.julianDay, field) || !Fixed(time.milliseconds, field) ||
        !Fixed(kind, field)) {
      return;
    }
    // A time flagged as local (kind 0) is taken as it stands, as UTC: the second program of the
    // family flags the UTC times of its QSOs so, and neither program sends a local time.
    if (kind == kOffsetFromUtc) {
      std::int32_t seconds = 0;
      if (!Fixed(seconds, field)) return;
      Shift(time, -static_cast<std::int64_t>(seconds) * 1000);
    } else if (kind != kUtc && kind != kLocalTime) {
      failure_ = std::string("the ") + field + " of a " + message_ +
                 " names a time zone, which is not read here";
    }
  }

  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  // Whether a field is to be read: not after a failure, nor where the datagram ended cleanly
  // before a later field.
  bool Begins() {
    if (later_ && rest_.empty()) ended_ = true;
    return !ended_ && !failure_;
  }
  template <typename T>
  bool Fixed(T& value, const char* field) {
    if (failure_) return false;
    if (rest_.size() < sizeof(T)) {
      Fail(field);
      return false;
    }
    BitsOf<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits = static_cast<BitsOf<T>>(bits << 8 | static_cast<std::uint8_t>(rest_[i]));
    }
    std::memcpy(&value, &bits, sizeof value);  // the bits as they are: a double's too
    rest_.remove_prefix(sizeof(T));
    return true;
  }
  void Fail(const char* field) {
    failure_ = std::string("the datagram ends inside the ") + field + " of a " + message_;
  }
  static void Shift(DateTime& time, std::int64_t milliseconds) {
    constexpr std::int64_t kDay = 86'400'000;
    std::int64_t within = time.milliseconds + milliseconds;
    const std::int64_t days = (within >= 0 ? within : within - kDay + 1) / kDay;
    // A day so far out that the shift would overflow it is no date either way: left as it is.
    constexpr auto kLast = std::numeric_limits<std::int64_t>::max();
    constexpr auto kFirst = std::numeric_limits<std::int64_t>::min();
    if (days > 0 ? time.julianDay > kLast - days : time.julianDay < kFirst - days) return;
    time.julianDay += days;
    time.milliseconds = static_cast<std::uint32_t>(within - days * kDay);
  }

  std::string_view rest_;
  const char* message_ = "header";
  bool later_ = false;  // the fields read now are later ones
  bool ended_ = false;
  std::optional<std::string> failure_;
};

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void operator()(LaterFields) {}
  void operator()(bool value, const char*) { Fixed(static_cast<std::uint8_t>(value ? 1 : 0)); }
  template <typename T>
  void operator()(T value, const char*) requires std::is_arithmetic_v<T> {
    Fixed(value);
  }
  void operator()(const std::string& text, const char*) {
    Fixed(static_cast<std::uint32_t>(text.size()));
    out_ += text;
  }
  void operator()(const DateTime& time, const char*) {
    Fixed(time.julianDay);
    Fixed(time.milliseconds);
    Fixed(static_cast<std::uint8_t>(kUtc));
  }

 private:
  template <typename T>
  void Fixed(T value) {
    BitsOf<T> bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    for (std::size_t i = sizeof(T); i-- > 0;) out_ += static_cast<char>(bits >> 8 * i & 0xff);
  }

  std::string& out_;
};

// "0xadbccbda".
std::string HexText(std::uint32_t value) {
  char hex[11];
  std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(value));
  return hex;
}

// Reads the body of the Body alternative I onwards that index names.
template <std::size_t I = 0>
void ReadBody(std::size_t index, Reader& reader, Body& body) {
  if constexpr (I < std::variant_size_v<Body>) {
    if (index != I) return ReadBody<I + 1>(index, reader, body);
    Layout(reader, body.emplace<I>());
  }
}

}  // namespace

MessageType TypeOf(const Body& body) { return kTypes[body.index()].type; }

std::string_view TypeName(MessageType type) {
  const auto row = std::find_if(std::begin(kTypes), std::end(kTypes),
                                [&](const TypeRow& r) { return r.type == type; });
  return row == std::end(kTypes) ? std::string_view() : row->name;
}

std::variant<Message, std::string> ReadMessage(std::string_view datagram) {
  Message message;
  std::uint32_t magic = 0, type = 0;
  Reader reader(datagram);
  reader(magic, "magic number");
  if (reader.Failure()) return *reader.Failure();
  if (magic != kMagic) {
    return "magic number " + HexText(magic) + " is not the program's (" + HexText(kMagic) + ")";
  }
  reader(message.schema, "schema number");
  reader(type, "message type");
  if (reader.Failure()) return *reader.Failure();
  if (message.schema < kOldestSchema || message.schema > kNewestSchema) {
    return "schema " + std::to_string(message.schema) + " is not read here (" +
           std::to_string(kOldestSchema) + " and " + std::to_string(kNewestSchema) + " are)";
  }
  const auto row = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeRow& r) {
    return static_cast<std::uint32_t>(r.type) == type;
  });
  if (row == std::end(kTypes)) {
    return "message type " + std::to_string(type) + " is not read here";
  }
  reader.Naming(row->name);
  reader(message.id, "id");
  ReadBody(static_cast<std::size_t>(row - std::begin(kTypes)), reader, message.body);
  if (reader.Failure()) return *reader.Failure();
  return message;
}

std::string WriteMessage(const Message& message) {
  std::string out;
  Writer w(out);
  w(kMagic, "");
  w(message.schema, "");
  w(static_cast<std::uint32_t>(TypeOf(message.body)), "");
  w(message.id, "");
  std::visit([&](const auto& body) { Layout(w, body); }, message.body);
  return out;
}

}  // namespace orvalgrid::digimode
