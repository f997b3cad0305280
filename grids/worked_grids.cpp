/*
 * Counts the grid squares worked and confirmed on each band of a log. CountLog draws chunks of
 * records from the scanner and gives each record to GridCount::Add, which has a RecordReader take
 * out the squares, band, time and own station before anything is counted. A record ends in exactly
 * one of the tally's outcomes: counted, without a square, without a band, or unreadable. The
 * functions after that only read the finished count, to make table rows and summary lines; they
 * match its bands to the band table by index.
 */
#include "grids/worked_grids.h"

#include <algorithm>
#include <limits>

#include "adif/annotate.h"
#include "calc/distance.h"
#include "calc/problem_text.h"
#include "calc/true_path.h"

namespace orvalgrid::grids {
namespace {

using adif::Field;
using adif::RecordEntry;

// Indexed like CountOptions::confirmedBy, which ServicesNamed fills by position in kServiceNames,
// so the fields here must keep the same order as those names.
constexpr std::array<Field, static_cast<int>(Service::kCount)> kServiceFields = {
    Field::kLotwQslRcvd, Field::kQslRcvd, Field::kEqslQslRcvd};

// A QSO's date and time not given: after every one that is.
constexpr std::uint64_t kUndated = std::numeric_limits<std::uint64_t>::max();

// Reads one record's part of the count, naming what is wrong with it.
class RecordReader {
 public:
  // Keeps references only, so the record, options and messages must outlive the reader.
  RecordReader(const RecordEntry& record, const CountOptions& options, std::string& messages)
      : record_(record), options_(options), messages_(messages) {}

  bool Wrong() const { return wrong_; }

  // Adds the message and marks the whole record as wrong, but does not stop the reading: the other
  // parts are still read, so one record can give several messages.
  void Problem(Field field, const std::string& message) {
    messages_ += adif::RecordMessage(record_, record_.fields[field].offset,
                                     std::string(adif::FieldName(field)) + ": " + message);
    wrong_ = true;
  }

  // The contacted station's squares: VUCC_GRIDS's, else GRIDSQUARE's; none for a grid shorter
  // than the squares counted.
  std::vector<std::string> Squares() {
    const std::size_t length = static_cast<std::size_t>(options_.length);
    std::vector<std::string> squares;
    if (const adif::FieldValue* vucc = record_.fields.Given(Field::kVuccGrids)) {
      const auto block = adif::VuccLocators(vucc->text);
      if (const auto* problem = std::get_if<std::string>(&block)) {
        // A bad VUCC_GRIDS ends the search; GRIDSQUARE does not stand in for it.
        Problem(Field::kVuccGrids, *problem);
        return {};
      }
      for (const std::string_view locator : std::get<adif::VuccBlock>(block).locators) {
        // A locator too short is passed over without a message. Counting six characters, a
        // VUCC_GRIDS of four-character squares leaves the list empty, and GRIDSQUARE is tried
        // next.
        if (locator.size() < length) continue;
        std::string square;
        // Upper case makes "jo22" and "JO22" one square, both in this list and as a key of the
        // band's squares.
        UpperCaseInto(locator.substr(0, length), square);
        if (std::find(squares.begin(), squares.end(), square) == squares.end()) {
          squares.push_back(std::move(square));
        }
      }
      if (!squares.empty()) return squares;
    }
    if (const adif::FieldValue* grid = record_.fields.Given(Field::kGridsquare)) {
      const std::string_view text = grid->text;
      const std::string problem = LocatorProblem(text);
      if (!problem.empty()) {
        Problem(Field::kGridsquare, problem);
      } else if (text.size() >= length) {
        squares.emplace_back();
        UpperCaseInto(text.substr(0, length), squares.back());
      }
    }
    return squares;
  }

  // SAT through a satellite, else BAND's band, else FREQ's; none where neither is given.
  std::optional<std::size_t> BandOf() {
    const adif::FieldValue* mode = record_.fields.Given(Field::kPropMode);
    // Comes first, so that through a satellite neither BAND nor FREQ is looked at, not even for
    // mistakes.
    if (mode && adif::IsName(mode->text, "SAT")) return SatelliteBand();
    if (const adif::FieldValue* band = record_.fields.Given(Field::kBand)) {
      const std::optional<std::size_t> named = BandNamed(band->text);
      // BandNamed finds SAT as well, but as a BAND value it is refused. The index returned after a
      // problem is not used, since Add leaves a wrong record before it gets to the band.
      if (!named || *named == SatelliteBand()) {
        Problem(Field::kBand, Quoted(band->text) + " is not a band of ADIF's table");
      }
      return named;
    }
    if (const adif::FieldValue* frequency = record_.fields.Given(Field::kFreq)) {
      const auto band = BandOfFrequency(frequency->text);
      if (const auto* problem = std::get_if<std::string>(&band)) {
        Problem(Field::kFreq, *problem);
        return std::nullopt;
      }
      return std::get<std::size_t>(band);
    }
    return std::nullopt;
  }

  // QSO_DATE and TIME_ON as YYYYMMDDhhmmss; kUndated without a date.
  std::uint64_t When() {
    // Without a date the time means nothing and is not checked.
    const adif::FieldValue* date = record_.fields.Given(Field::kQsoDate);
    if (!date) return kUndated;
    std::uint64_t when = 0;
    if (!Digits(date->text, 8, 8, when)) {
      Problem(Field::kQsoDate, Quoted(date->text) + " is not a date YYYYMMDD");
      return kUndated;
    }
    // A date without a time counts as midnight, the start of that day.
    std::uint64_t time = 0;
    if (const adif::FieldValue* on = record_.fields.Given(Field::kTimeOn)) {
      // Digits takes any length from 4 to 6, so five digits have to be turned away separately.
      if (!Digits(on->text, 4, 6, time) || on->text.size() == 5) {
        Problem(Field::kTimeOn, Quoted(on->text) + " is not a time HHMM or HHMMSS");
        return kUndated;
      }
      // Brings HHMM to HHMMSS: 1830 becomes 183000, and with the date 20240315 the result is
      // 20240315183000. Values in this form compare in order of time.
      if (on->text.size() == 4) time *= 100;
    }
    return when * 1'000'000 + time;
  }

  // One chosen service with Y or V is enough; services not chosen are skipped, whatever their
  // fields say.
  bool Confirmed() const {
    for (std::size_t i = 0; i < kServiceFields.size(); ++i) {
      const adif::FieldValue* value =
          options_.confirmedBy[i] ? record_.fields.Given(kServiceFields[i]) : nullptr;
      const std::string_view text = value ? std::string_view(value->text) : std::string_view();
      if (adif::IsName(text, "Y") || adif::IsName(text, "V")) return true;
    }
    return false;
  }

  // The square the QSO was made from, "" where the record gives none as long; and the station.
  std::string OwnSquare(std::optional<adif::Station>& station) {
    const adif::StationOrProblem own = adif::OwnStation(record_.fields, std::nullopt);
    if (const auto* problem = std::get_if<adif::StationProblem>(&own)) {
      messages_ +=
          adif::RecordMessage(record_, record_.fields[problem->field].offset, problem->message);
      wrong_ = true;
      return {};
    }
    const auto* given = std::get_if<adif::Station>(&own);
    // No station given is no mistake: the record can still be counted, as one without an own
    // square.
    if (!given) return {};
    station = *given;
    const std::size_t length = static_cast<std::size_t>(options_.length);
    // A station known only by its position gets its square worked out from that, at the length
    // counted. A locator that is too short gives "", though the station itself has been handed
    // back.
    if (given->locator.empty()) {
      return LocatorOf(given->position.latitude, given->position.longitude, options_.length);
    }
    return given->locator.size() >= length ? given->locator.substr(0, length) : std::string();
  }

 private:
  // Adds its digits onto the value passed in, so callers start it at 0. After a refusal the value
  // may hold part of the number.
  static bool Digits(std::string_view text, std::size_t fewest, std::size_t most,
                     std::uint64_t& value) {
    if (text.size() < fewest || text.size() > most) return false;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
  }

  const RecordEntry& record_;
  const CountOptions& options_;
  std::string& messages_;
  bool wrong_ = false;
};

// The date of a YYYYMMDDhhmmss, its leading zeros kept.
std::string DateText(std::uint64_t when) {
  // Needs a real date of at most eight digits: kUndated would give more, and the padding length
  // below would wrap around. The caller tests for it first.
  std::string date = std::to_string(when / 1'000'000);
  return std::string(8 - date.size(), '0') + date;
}

// A band asked for by index is shown even when empty; otherwise only bands with squares are.
bool Shown(std::size_t band, const BandCount& count, std::optional<std::size_t> only) {
  return only ? band == *only : !count.squares.empty();
}

}  // namespace

std::optional<Services> ServicesNamed(std::string_view list) {
  Services services{};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // After the last comma the length wraps to a huge number, which substr cuts to the rest of the
    // list. One name not found refuses the whole list.
    const std::string_view name = Trimmed(list.substr(start, comma - start));
    const auto found = std::find(kServiceNames.begin(), kServiceNames.end(), name);
    if (found == kServiceNames.end()) return std::nullopt;
    services[static_cast<std::size_t>(found - kServiceNames.begin())] = true;
    if (comma == std::string_view::npos) return services;
    start = comma + 1;
  }
}

std::size_t BandCount::Confirmed() const {
  return static_cast<std::size_t>(std::count_if(
      squares.begin(), squares.end(), [](const auto& square) { return square.second.confirmed; }));
}

void GridCount::Add(const adif::RecordEntry& record, std::string& messages) {
  ++tally_.read;
  if (!adif::RecordReadable(record, messages)) {
    ++tally_.unreadable;
    return;
  }
  // All four parts are read before Wrong is asked, so that every faulty field is reported and a
  // wrong record leaves nothing in the count.
  RecordReader reader(record, options_, messages);
  const std::vector<std::string> squares = reader.Squares();
  const std::optional<std::size_t> band = reader.BandOf();
  const std::uint64_t when = reader.When();
  std::optional<adif::Station> ownStation;
  const std::string own = reader.OwnSquare(ownStation);
  if (reader.Wrong()) {
    ++tally_.unreadable;
    return;
  }
  // Taken from the first record read without a problem that gives a station, even if that record
  // then lacks a square or a band.
  if (!firstOwn_ && ownStation) firstOwn_ = ownStation;
  // Tested before the band, so a record that lacks both is tallied here only.
  if (squares.empty()) {
    ++tally_.withoutSquare;
    return;
  }
  if (!band) {
    ++tally_.withoutBand;
    return;
  }
  ++tally_.counted;
  if (own.empty()) {
    ++tally_.withoutOwnSquare;
  } else {
    ++own_[own];
  }
  const bool confirmed = reader.Confirmed();
  const adif::FieldValue* call = record.fields.Given(Field::kCall);
  // A QSO with several squares enters each of them, though it was tallied once above.
  for (const std::string& square : squares) {
    const auto [entry, isNew] = bands_[*band].squares.try_emplace(square);
    Square& counted = entry->second;
    // The earliest QSO gives the square its call and date, whatever the log's order. On equal
    // times the one read first stays, and kUndated, the largest value, gives way to any dated QSO.
    if (isNew || when < counted.when) {
      counted.when = when;
      counted.call.clear();
      if (call) counted.call = call->text;
      counted.date = when == kUndated ? std::string() : DateText(when);
    }
    // Kept apart from the choice above: a later QSO's confirmation counts for the square, though
    // the call and date shown are the earliest one's.
    counted.confirmed = counted.confirmed || confirmed;
  }
}

void CountLog(adif::ByteSource& source, GridCount& count,
              const std::function<void(std::string_view)>& say) {
  adif::Scanner scanner(source);
  adif::Chunk chunk;
  std::string messages;
  while (scanner.Next(chunk)) {
    for (const adif::RecordEntry& record : chunk.records) count.Add(record, messages);
    // Messages go out after each chunk, so they do not pile up over a long log; a chunk without
    // any makes no call.
    if (!messages.empty()) say(messages);
    messages.clear();
  }
}

// Compares every pair of own squares, centre to centre, and keeps the farthest pair beyond the
// award's circle; none with fewer than two squares. The centre is used unchecked, so each own
// square must be a valid locator.
std::optional<FarApart> OwnSquaresApart(const GridCount& count) {
  std::vector<std::pair<const std::string*, GridCentre>> centres;
  for (const auto& [square, qsos] : count.OwnSquares()) {
    centres.emplace_back(&square, *CentreOf(square));
  }
  std::optional<FarApart> farthest;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    for (std::size_t j = i + 1; j < centres.size(); ++j) {
      const Extended km = TrueDistanceKm(centres[i].second, centres[j].second);
      if (km > FromInt(kAwardCircleKm) && (!farthest || km > farthest->km)) {
        farthest = FarApart{*centres[i].first, *centres[j].first, km};
      }
    }
  }
  return farthest;
}

std::vector<BandRow> BandRows(const GridCount& count, std::optional<std::size_t> only) {
  std::vector<BandRow> rows;
  for (std::size_t i = 0; i < Bands().size(); ++i) {
    const BandCount& band = count.ByBand()[i];
    if (!Shown(i, band, only)) continue;
    // The thresholds apply to four-character squares; a count in six characters shows none.
    const int award = count.Options().length == 4 ? Bands()[i].award : 0;
    rows.push_back({std::string(Bands()[i].name), std::to_string(band.squares.size()),
                    std::to_string(band.Confirmed()), award > 0 ? std::to_string(award) : ""});
  }
  return rows;
}

// One row for each square on each band, so a square worked on two bands is listed twice.
std::vector<SquareRow> SquareRows(const GridCount& count, std::optional<std::size_t> only) {
  std::vector<SquareRow> rows;
  for (std::size_t i = 0; i < Bands().size(); ++i) {
    const BandCount& band = count.ByBand()[i];
    if (!Shown(i, band, only)) continue;
    for (const auto& [square, entry] : band.squares) {
      rows.push_back({std::string(Bands()[i].name), square, entry.call, entry.date,
                      entry.confirmed ? "confirmed" : ""});
    }
  }
  return rows;
}

std::vector<std::string> SummaryLines(const GridCount& count) {
  const Tally& tally = count.Counted();
  std::string line = Counted(tally.read, " record read: ", " records read: ") +
                     std::to_string(tally.counted) + " counted, " +
                     std::to_string(tally.withoutSquare) + " without a square, " +
                     std::to_string(tally.withoutBand) + " without a band, " +
                     std::to_string(tally.unreadable) + " not readable";
  std::string own;
  for (const auto& [square, qsos] : count.OwnSquares()) {
    // The first piece opens the clause and later ones follow a comma: "; made from JO22 (5), JO32
    // (2), 1 without an own square".
    own += (own.empty() ? "; made from " : ", ") + square + " (" + std::to_string(qsos) + ")";
  }
  if (tally.withoutOwnSquare > 0) {
    own += (own.empty() ? "; " : ", ") + std::to_string(tally.withoutOwnSquare) +
           " without an own square";
  }
  std::vector<std::string> lines = {line + own};
  if (const std::optional<FarApart> apart = OwnSquaresApart(count)) {
    lines.push_back("own squares " + apart->first + " and " + apart->second + " lie " +
                    DistanceText(apart->km, Unit::kKilometres) + " apart, more than the award's " +
                    "circle of " + std::to_string(kAwardCircleKm) + " km across");
  }
  return lines;
}

}  // namespace orvalgrid::grids
