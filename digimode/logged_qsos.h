// The QSOs the program logs, each once, as ADIF. A program may send a QSO twice when it logs
// it: as QSO Logged, then (from version 2.0, and where the operator turned it on) as Logged ADIF,
// a whole ADIF file of one record. The Logged ADIF is taken where it comes, with the QSO Logged
// before it to fall back on where its ADIF cannot be read. A QSO Logged is held until the
// sender's next message shows whether its Logged ADIF follows (any other message says it does
// not), or for kAdifWait at most: so a QSO reaches the log within a second of being logged.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "digimode/message.h"

namespace orvalgrid::digimode {

// A QSO Logged as an ADIF file of one record: CALL, GRIDSQUARE, MODE, FREQ (MHz), QSO_DATE,
// TIME_ON, QSO_DATE_OFF, TIME_OFF, the reports, TX_PWR, COMMENT, NAME, OPERATOR,
// STATION_CALLSIGN, MY_GRIDSQUARE and the contest exchanges, each where it is not empty.
std::string AdifOfQso(const QsoLogged& qso);

// The most QSOs remembered as written: a long contest's. The oldest is forgotten first.
inline constexpr std::size_t kRememberedQsos = 4096;

// The most senders whose QSO Logged is held at once: one per program running, or a few.
inline constexpr std::size_t kHeldSenders = 16;

// How long a QSO Logged waits for its Logged ADIF: the program sends the two at once, and a
// program that sends no Logged ADIF has its QSO written after this.
inline constexpr std::chrono::milliseconds kAdifWait{1000};

using Clock = std::chrono::steady_clock;

// A QSO to be written: its ADIF file, from the message of the type named, and where that is a
// Logged ADIF, the ADIF made of the QSO Logged before it (empty where none came) for a Logged
// ADIF that cannot be read.
struct LoggedQso {
  std::string adif;
  MessageType type = MessageType::kQsoLogged;
  std::string sender;  // the program's id
  std::string fallback;
  bool operator==(const LoggedQso&) const = default;
};

class LoggedQsos {
 public:
  // Takes a message received at now; appends to ready each QSO now to be written.
  void Take(const Message& message, Clock::time_point now, std::vector<LoggedQso>& ready);
  // Appends the QSOs held since before now - kAdifWait.
  void Expire(Clock::time_point now, std::vector<LoggedQso>& ready);
  // Appends the QSOs still held: at the end.
  void Flush(std::vector<LoggedQso>& ready);

 private:
  struct Held {
    std::string adif;
    Clock::time_point since;
  };

  void Ready(LoggedQso qso, std::vector<LoggedQso>& ready);

  std::map<std::string, Held> held_;  // the sender's id -> its QSO Logged, as ADIF
  std::set<std::string> written_;
  std::deque<const std::string*> writtenOrder_;
};

}  // namespace orvalgrid::digimode
