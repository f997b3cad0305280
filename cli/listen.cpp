#include "cli/listen.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/qso_log.h"
#include "cli/shown_text.h"
#include "cli/written.h"
#include "digimode/follow.h"
#include "digimode/listen_address.h"
#include "digimode/logged_qsos.h"
#include "digimode/message.h"
#include "net/datagram_receiver.h"
#include "rotator/antenna.h"
#include "rotator/azimuth.h"

namespace orvalgrid {
namespace {

volatile std::sig_atomic_t ending = 0;

void OnEnd(int) { ending = 1; }

// The signals that end listening as Ctrl+C does, the QSOs held written first: the terminal
// closed, a system stopping the tool. A pipe closed behind the lines is a failed write instead.
struct EndingSignal {
  int number;
  void (*handler)(int);
};
const EndingSignal kEndingSignals[] = {
    {SIGINT, OnEnd},
    {SIGTERM, OnEnd},
#ifdef SIGHUP
    {SIGHUP, OnEnd},
    {SIGPIPE, SIG_IGN},
#endif
};

// The most datagrams taken after the end: those already there, not a flood that goes on.
constexpr int kTakenAtTheEnd = 1000;

// Each line of messages said on err.
void SayLines(std::FILE* err, std::string_view messages) {
  while (!messages.empty()) {
    const std::size_t end = messages.find('\n');
    Say(err, messages.substr(0, end));
    messages.remove_prefix(end == std::string_view::npos ? messages.size() : end + 1);
  }
}

}  // namespace

int Listen(const ListenOptions& options, const PairOptions& pair, std::FILE* out, std::FILE* err) {
  std::optional<net::DatagramReceiver> receiver;
  try {
    receiver.emplace(options.address);
  } catch (const net::NetworkError& e) {
    Say(err, e.what());
    return 1;
  }
  if (options.log) {
    if (const auto problem = StartQsoLog(*options.log)) {
      Say(err, *problem);
      return 1;
    }
  }
  ending = 0;
  void (*previous[std::size(kEndingSignals)])(int);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    previous[i] = std::signal(kEndingSignals[i].number, kEndingSignals[i].handler);
  }
  Say(err, "listening on " + net::AddressText(options.address) + "; Ctrl+C ends");

  std::optional<rotator::Antenna> antenna;
  if (options.turn) antenna.emplace([] {});
  PairLineHandler lines(pair);
  digimode::Follow follow;
  digimode::LoggedQsos logged;
  std::vector<digimode::LoggedQso> ready;
  std::string datagram, line, messages, named;
  bool logWritten = true, linesWritten = true;

  const auto writeQsos = [&] {
    for (digimode::LoggedQso& qso : ready) {
      messages.clear();
      qso.sender = FieldText(qso.sender);
      if (options.log) logWritten = AppendQso(*options.log, qso, messages) && logWritten;
      SayLines(err, messages);
    }
    ready.clear();
  };

  const auto take = [&](std::string_view bytes) {
    const auto read = digimode::ReadMessage(bytes);
    if (const auto* refused = std::get_if<std::string>(&read)) {
      Say(err, "a datagram refused: " + *refused);
      return;
    }
    const auto& message = std::get<digimode::Message>(read);
    logged.Take(message, digimode::Clock::now(), ready);
    writeQsos();
    if (!follow.Take(message)) return;
    const digimode::Worked& worked = follow.Now();
    if (worked.dxCall.empty()) return;  // no station worked now: nothing to compute

    line.clear();
    messages.clear();
    const bool good =
        lines.Process(FieldText(worked.deGrid) + " " + FieldText(worked.dxGrid), 1, line, messages);
    std::string call;
    AppendEcho(call, FieldText(worked.dxCall));
    Put(out, call + "\t" + line);
    linesWritten = WriteError(out) == 0;
    // The pair line's messages name a line: here they name the message that told the pair
    // ("Status from WSJT-X: 'ZZ99' is not a locator: ...").
    named.clear();
    AppendRenamed(named, messages,
                  std::string(digimode::TypeName(digimode::TypeOf(message.body))) + " from " +
                      FieldText(message.id) + ": ",
                  "line 1: ");
    SayLines(err, named);
    if (good && antenna) {
      if (const auto bearing =
              rotator::PairBearingTenths(*lines.Last().calculation, pair.longPath)) {
        antenna->Turn(*options.turn, *bearing);
      }
    }
  };

  while (ending == 0 && linesWritten) {
    if (antenna) {
      if (const auto failure = antenna->TakeFailure()) Say(err, *failure);
    }
    const bool received = receiver->Receive(datagram, digimode::kListenerWait);
    logged.Expire(digimode::Clock::now(), ready);
    writeQsos();
    if (received) take(datagram);
  }
  // What has arrived by the end is taken still: a QSO logged just before is not lost.
  for (int left = kTakenAtTheEnd; left > 0 && receiver->Receive(datagram, {}); --left) {
    take(datagram);
  }
  StandardOutputWritten(out, err);
  logged.Flush(ready);
  writeQsos();
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    std::signal(kEndingSignals[i].number, previous[i]);
  }
  return logWritten && linesWritten ? 0 : 1;
}

}  // namespace orvalgrid
