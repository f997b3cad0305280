/*
 * Turns logged QSOs into one-record ADIF texts and decides when each is handed over for writing. A
 * QSO Logged is converted and held under its sender's id until that sender's next message, a
 * timeout or a flush releases it; a Logged ADIF goes out at once, taking the held text as its
 * fallback. Every release passes through Ready, which drops repeats. Callers must run Expire
 * regularly and Flush at the end, or a QSO whose sender falls silent stays held.
 */
#include "digimode/logged_qsos.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

#include "adif/write_field.h"

namespace orvalgrid::digimode {
namespace {

// The Julian days of 0001-01-01 and 9999-12-31, the dates ADIF can write, and of 1970-01-01.
constexpr std::int64_t kFirstDay = 1721426;
constexpr std::int64_t kLastDay = 5373484;
constexpr std::int64_t kUnixEpochDay = 2440588;

void AppendField(std::string& out, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  adif::AppendSpecifier(out, name, value);
  out += ' ';
}

// "20261218": the Gregorian date of a Julian day.
std::string DateText(std::int64_t julianDay) {
  // The range check comes first so that the year fits four digits. Day 2440588 is then 0 days from
  // the epoch and gives "19700101".
  if (julianDay < kFirstDay || julianDay > kLastDay) return {};
  const std::chrono::year_month_day date{
      std::chrono::sys_days(std::chrono::days(julianDay - kUnixEpochDay))};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// "134512": hours, minutes and seconds of the milliseconds since midnight.
std::string TimeText(const DateTime& time) {
  // A time is left out whenever its date is, so the record does not carry a time without a day.
  if (DateText(time.julianDay).empty()) return {};
  const std::uint32_t seconds = time.milliseconds / 1000;
  char text[32];
  // 49512000 ms is 49512 s: 13 hours, 45 minutes and 12 seconds.
  std::snprintf(text, sizeof text, "%02u%02u%02u", seconds / 3600 % 24, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// "14.074000": MHz of the frequency in Hz, every Hz kept.
std::string MegahertzText(std::uint64_t hertz) {
  if (hertz == 0) return {};
  char text[32];
  // The remainder is padded to six digits, or 14074000 Hz would read 14.74000 instead of
  // 14.074000.
  std::snprintf(text, sizeof text, "%llu.%06llu", static_cast<unsigned long long>(hertz / 1000000),
                static_cast<unsigned long long>(hertz % 1000000));
  return text;
}

}  // namespace

std::string AdifOfQso(const QsoLogged& qso) {
  // Versions before 2.0 send no time on: the QSO is dated by its end then.
  const DateTime& on = qso.on.julianDay != 0 ? qso.on : qso.off;
  std::string out = "<EOH>\n";
  AppendField(out, "CALL", qso.dxCall);
  AppendField(out, "GRIDSQUARE", qso.dxGrid);
  AppendField(out, "MODE", qso.mode);
  AppendField(out, "FREQ", MegahertzText(qso.txFrequency));
  AppendField(out, "QSO_DATE", DateText(on.julianDay));
  AppendField(out, "TIME_ON", TimeText(on));
  AppendField(out, "QSO_DATE_OFF", DateText(qso.off.julianDay));
  AppendField(out, "TIME_OFF", TimeText(qso.off));
  AppendField(out, "RST_SENT", qso.reportSent);
  AppendField(out, "RST_RCVD", qso.reportReceived);
  AppendField(out, "TX_PWR", qso.txPower);
  AppendField(out, "COMMENT", qso.comments);
  AppendField(out, "NAME", qso.name);
  AppendField(out, "OPERATOR", qso.operatorCall);
  AppendField(out, "STATION_CALLSIGN", qso.myCall);
  AppendField(out, "MY_GRIDSQUARE", qso.myGrid);
  AppendField(out, "STX_STRING", qso.exchangeSent);
  AppendField(out, "SRX_STRING", qso.exchangeReceived);
  out += "<EOR>\n";
  return out;
}

void LoggedQsos::Take(const Message& message, Clock::time_point now,
                      std::vector<LoggedQso>& ready) {
  const auto held = held_.find(message.id);
  if (const auto* adif = std::get_if<LoggedAdif>(&message.body)) {
    LoggedQso qso{adif->adif, MessageType::kLoggedAdif, message.id, {}};
    if (held != held_.end()) {
      qso.fallback = std::move(held->second.adif);
      held_.erase(held);
    }
    Ready(std::move(qso), ready);
    return;
  }
  // This must run before a new QSO is stored: a sender has a single place in held_, and the older
  // QSO would be overwritten.
  if (held != held_.end()) {
    Ready({std::move(held->second.adif), MessageType::kQsoLogged, message.id, {}}, ready);
    held_.erase(held);
  }
  if (const auto* qso = std::get_if<QsoLogged>(&message.body)) {
    // The sender's own entry is gone by now, so the new one needs a free place. At 16 senders all
    // are released early, and none is lost.
    if (held_.size() == kHeldSenders) Flush(ready);
    held_[message.id] = {AdifOfQso(*qso), now};
  }
}

void LoggedQsos::Expire(Clock::time_point now, std::vector<LoggedQso>& ready) {
  for (auto held = held_.begin(); held != held_.end();) {
    if (now - held->second.since < kAdifWait) {
      ++held;
      continue;
    }
    Ready({std::move(held->second.adif), MessageType::kQsoLogged, held->first, {}}, ready);
    held = held_.erase(held);
  }
}

void LoggedQsos::Flush(std::vector<LoggedQso>& ready) {
  for (auto& [id, held] : held_)
    Ready({std::move(held.adif), MessageType::kQsoLogged, id, {}}, ready);
  held_.clear();
}

void LoggedQsos::Ready(LoggedQso qso, std::vector<LoggedQso>& ready) {
  // Repeats are known by identical ADIF text, whichever message type brought it.
  const auto [at, added] = written_.insert(qso.adif);
  if (!added) return;
  // A set's elements stay where they are as others come and go, so the queue can point at them.
  // The oldest leaves the set first, while its pointer is still at hand.
  if (writtenOrder_.size() == kRememberedQsos) {
    written_.erase(*writtenOrder_.front());
    writtenOrder_.pop_front();
  }
  writtenOrder_.push_back(&*at);
  ready.push_back(std::move(qso));
}

}  // namespace orvalgrid::digimode
