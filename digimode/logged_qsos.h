// The QSOs the program logs, each once, as ADIF. The program sends a QSO twice when it logs it:
// as QSO Logged, then (from version 2.0) as Logged ADIF, a whole ADIF file of one record. The
// Logged ADIF is taken where it comes; a QSO Logged is held until the sender's next message shows
// whether its Logged ADIF follows, and is written as ADIF itself where none does.
#pragma once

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

class LoggedQsos {
 public:
  // Takes a message; appends to ready the ADIF of each QSO now to be written.
  void Take(const Message& message, std::vector<std::string>& ready);
  // Appends the QSOs still held: at the end.
  void Flush(std::vector<std::string>& ready);

 private:
  void Ready(std::string adif, std::vector<std::string>& ready);

  std::map<std::string, std::string> held_;  // the sender's id -> its QSO Logged, as ADIF
  std::set<std::string> written_;
  std::deque<const std::string*> writtenOrder_;
};

}  // namespace orvalgrid::digimode
