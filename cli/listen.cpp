/*
 * Runs a single loop that waits briefly for a datagram, decodes it and feeds it to two consumers.
 * LoggedQsos puts QSOs into ready, which writeQsos empties into the log; Follow says whether the
 * pair has changed, and only then is a line printed and the antenna perhaps turned. A signal only
 * sets a flag, so the loop ends at its next test and the closing flush still runs.
 */
#include "cli/listen.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/qso_log.h"
#include "cli/shown_text.h"
#include "digimode/follow.h"
#include "digimode/logged_qsos.h"
#include "digimode/message.h"
#include "digimode/receiver.h"
#include "rotator/antenna.h"
#include "rotator/azimuth.h"

namespace orvalgrid {
namespace {

volatile std::sig_atomic_t ending = 0;

void OnEnd(int) { ending = 1; }

// How long a wait for a datagram lasts before Ctrl+C and the antenna are looked at again.
constexpr std::chrono::milliseconds kWait{100};

// Each line of messages said on err.
void SayLines(std::FILE* err, std::string_view messages) {
  while (!messages.empty()) {
    const std::size_t end = messages.find('\n');
    Say(err, messages.substr(0, end));
    messages.remove_prefix(end == std::string_view::npos ? messages.size() : end + 1);
  }
}

// A text from a datagram as one field of a line: white space, commas and control bytes shown as
// '?', so that no text breaks the line's fields.
std::string FieldText(std::string_view text) {
  std::string field;
  for (const char c : text) {
    // The cast keeps bytes above 0x7f, as in UTF-8, where char is signed; "JO22 x" becomes
    // "JO22?x".
    field += static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == ',' ? '?' : c;
  }
  return field;
}

}  // namespace

int Listen(const ListenOptions& options, const PairOptions& pair, std::FILE* out, std::FILE* err) {
  std::optional<digimode::Receiver> receiver;
  try {
    receiver.emplace(options.address);
  } catch (const rotator::RotatorError& e) {
    Say(err, e.what());
    return 1;
  }
  ending = 0;
  const auto previousInterrupt = std::signal(SIGINT, OnEnd);
  const auto previousTerminate = std::signal(SIGTERM, OnEnd);
  Say(err, "listening on " + rotator::AddressText(options.address) + "; Ctrl+C ends");

  std::optional<Antenna> antenna;
  // The callback can be empty because the loop asks TakeFailure on every pass.
  if (options.turn) antenna.emplace([] {});
  const std::unique_ptr<LineHandler> lines = PairLines(pair);
  digimode::Follow follow;
  digimode::LoggedQsos logged;
  std::vector<std::string> ready;
  std::string datagram, line, messages;
  bool logWritten = true;
  std::uint64_t number = 0;

  const auto writeQsos = [&] {
    for (const std::string& qso : ready) {
      messages.clear();
      // AppendQso stands first so that every QSO is tried even after one has failed.
      if (options.log) logWritten = AppendQso(*options.log, qso, messages) && logWritten;
      SayLines(err, messages);
    }
    ready.clear();
  };

  while (ending == 0) {
    if (antenna) {
      if (const auto failure = antenna->TakeFailure()) Say(err, *failure);
    }
    if (!receiver->Receive(datagram, kWait)) continue;
    const auto read = digimode::ReadMessage(datagram);
    if (const auto* refused = std::get_if<std::string>(&read)) {
      Say(err, "a datagram refused: " + *refused);
      continue;
    }
    const auto& message = std::get<digimode::Message>(read);
    // Comes before Follow, whose false skips the rest of the pass and would lose a QSO logged
    // without a change of pair.
    logged.Take(message, ready);
    writeQsos();
    if (!follow.Take(message)) continue;

    const digimode::Worked& worked = follow.Now();
    line.clear();
    messages.clear();
    // The grids pass through FieldText so that a space within one cannot make a third field;
    // number counts the pairs shown, from 1.
    const bool good = lines->Process(FieldText(worked.deGrid) + " " + FieldText(worked.dxGrid),
                                     ++number, line, messages);
    std::string call;
    AppendEcho(call, FieldText(worked.dxCall));
    std::fprintf(out, "%s\t%s", call.c_str(), line.c_str());
    std::fflush(out);
    SayLines(err, messages);
    if (good && antenna) {
      // A pair without a bearing leaves the antenna as it is.
      if (const auto bearing =
              rotator::LocatorsBearingTenths(worked.deGrid, worked.dxGrid, pair.longPath)) {
        antenna->Turn(*options.turn, *bearing);
      }
    }
  }
  // Takes out what is still held when the loop ends, so that it reaches the log before the exit
  // status is settled.
  logged.Flush(ready);
  writeQsos();
  std::signal(SIGINT, previousInterrupt);
  std::signal(SIGTERM, previousTerminate);
  return logWritten ? 0 : 1;
}

}  // namespace orvalgrid
