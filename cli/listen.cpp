#include "cli/listen.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/problem_text.h"
#include "cli/call.h"
#include "cli/qso_log.h"
#include "cli/shown_text.h"
#include "cli/written.h"
#include "country/call_texts.h"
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

// How a line marks a pair whose DX station is placed at its call's country.
constexpr std::string_view kCountryField = "country";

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

namespace {

// The ending signals handled as Ctrl+C while the listener lives, as they were before afterwards.
class EndingSignals {
 public:
  EndingSignals() {
    ending = 0;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      previous_[i] = std::signal(kEndingSignals[i].number, kEndingSignals[i].handler);
    }
  }
  ~EndingSignals() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      std::signal(kEndingSignals[i].number, previous_[i]);
    }
  }
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

 private:
  void (*previous_[std::size(kEndingSignals)])(int);
};

// The listening tool's state between two datagrams: the pair worked and its line, the QSOs
// held for their Logged ADIF, the antenna that follows.
class Listener {
 public:
  Listener(const ListenOptions& options, const PairOptions& pair, std::FILE* out, std::FILE* err)
      : options_(options), pair_(pair), out_(out), err_(err), lines_(pair) {
    if (options.turn) antenna_.emplace([] {});
  }

  // Until an ending signal, or standard output is gone; then what has arrived is taken still, so
  // that a QSO logged just before is not lost, and the QSOs held are written. The exit status.
  int Run(net::DatagramReceiver& receiver) {
    while (ending == 0 && linesWritten_) {
      if (antenna_) {
        if (const auto failure = antenna_->TakeFailure()) Say(err_, *failure);
      }
      const bool received = receiver.Receive(datagram_, digimode::kListenerWait);
      logged_.Expire(digimode::Clock::now(), ready_);
      WriteQsos();
      if (received) Take(datagram_);
    }
    for (int left = kTakenAtTheEnd; left > 0 && receiver.Receive(datagram_, {}); --left) {
      Take(datagram_);
    }
    StandardOutputWritten(out_, err_);
    logged_.Flush(ready_);
    WriteQsos();
    return logWritten_ && linesWritten_ ? 0 : 1;
  }

 private:
  void WriteQsos() {
    for (digimode::LoggedQso& qso : ready_) {
      messages_.clear();
      qso.sender = FieldText(qso.sender);
      if (options_.log) logWritten_ = AppendQso(*options_.log, qso, messages_) && logWritten_;
      SayLines(err_, messages_);
    }
    ready_.clear();
  }

  void Take(std::string_view bytes) {
    const auto read = digimode::ReadMessage(bytes);
    if (const auto* refused = std::get_if<std::string>(&read)) {
      Say(err_, "a datagram refused: " + *refused);
      return;
    }
    const auto& message = std::get<digimode::Message>(read);
    logged_.Take(message, digimode::Clock::now(), ready_);
    WriteQsos();
    if (!follow_.Take(message)) return;
    const digimode::Worked& worked = follow_.Now();
    if (worked.dxCall.empty()) return;  // no station worked now: nothing to compute
    if (PairWorked(worked, message) && antenna_) {
      if (const auto bearing = rotator::PairBearingTenths(*calculation_, pair_.longPath)) {
        antenna_->Turn(*options_.turn, *bearing);
      }
    }
  }

  // The pair's line, the DX call before it, and what is wrong with it said; whether it computed.
  // A DX call whose grid is not known yet is placed at its country, where it has one.
  bool PairWorked(const digimode::Worked& worked, const digimode::Message& message) {
    line_.clear();
    messages_.clear();
    bool good = false;
    if (worked.dxGrid.empty()) {
      good = CountryWorked(worked);
    } else {
      good = lines_.Process(FieldText(worked.deGrid) + " " + FieldText(worked.dxGrid), 1, line_,
                            messages_);
      calculation_ = lines_.Last().calculation;
    }
    if (!line_.empty()) {
      std::string call;
      AppendEcho(call, FieldText(worked.dxCall));
      Put(out_, call + "\t" + line_);
      linesWritten_ = WriteError(out_) == 0;
    }
    // The pair line's messages name a line: here they name the message that told the pair
    // ("Status from WSJT-X: 'ZZ99' is not a locator: ...").
    named_.clear();
    AppendRenamed(named_, messages_,
                  std::string(digimode::TypeName(digimode::TypeOf(message.body))) + " from " +
                      FieldText(message.id) + ": ",
                  "line 1: ");
    SayLines(err_, named_);
    return good;
  }

  // The pair's line from the DE grid to the DX call's country, marked "country"; none (and no
  // line) where the country file cannot be had (said once), the call has no country or the DE
  // grid is not a locator.
  bool CountryWorked(const digimode::Worked& worked) {
    if (!countriesTried_) {
      countriesTried_ = true;
      auto loaded = country::LoadCountryFile(options_.countryFile);
      if (const auto* problem = std::get_if<std::string>(&loaded)) {
        Say(err_, *problem + ": a DX call without a grid is not placed by its country");
      } else {
        countries_ = std::move(std::get<country::CountryFile>(loaded));
      }
    }
    if (!countries_) return false;
    if (const std::string problem = LocatorProblem(worked.deGrid); !problem.empty()) {
      messages_ = "line 1: " + problem + "\n";
      return false;
    }
    const auto found = country::Lookup(*countries_, worked.dxCall);
    if (const auto* problem = std::get_if<std::string>(&found)) {
      messages_ = "line 1: " + *problem + "\n";
      return false;
    }
    const PairTexts texts = country::CountryPair(worked.deGrid, std::get<country::Answer>(found),
                                                 pair_.unit, pair_.longPath);
    AppendPairLine(texts, pair_.longPath, kCountryField, line_);
    calculation_ = texts.calculation;
    return true;
  }

  const ListenOptions& options_;
  const PairOptions& pair_;
  std::FILE* out_;
  std::FILE* err_;
  std::optional<rotator::Antenna> antenna_;
  PairLineHandler lines_;
  std::optional<Calculation> calculation_;  // of the line last written
  std::optional<country::CountryFile> countries_;
  bool countriesTried_ = false;
  digimode::QsoUnderWay follow_;
  digimode::LoggedQsos logged_;
  std::vector<digimode::LoggedQso> ready_;
  std::string datagram_, line_, messages_, named_;
  bool logWritten_ = true, linesWritten_ = true;
};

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
  const EndingSignals signals;
  Say(err, "listening on " + net::AddressText(options.address) + "; Ctrl+C ends");
  return Listener(options, pair, out, err).Run(*receiver);
}

}  // namespace orvalgrid
