// The grid squares a log's QSOs were made with, per band, for the VHF/UHF Century Club award
// and the grid hunters: each square's first QSO and whether a QSO confirms it, and the own
// squares the QSOs were made from. Memory grows with the squares, never with the records.
//
// A QSO's squares are the first four (or six) characters of GRIDSQUARE, in any case, or where
// VUCC_GRIDS gives its two or four squares (a station on a grid line or corner), each of them;
// a grid of two characters gives none. Its band is BAND, in any case, else the one FREQ lies in
// (ADIF's table, see band.h); a QSO through a satellite (PROP_MODE SAT) counts under SAT
// instead. It is confirmed when QSL_RCVD (a card) or LOTW_QSL_RCVD is Y or V, or the services
// chosen. The first QSO of a square is the earliest by QSO_DATE and TIME_ON, the first in the
// file among equals and after every dated one where the date is not given.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adif/scanner.h"
#include "adif/station.h"
#include "calc/grid.h"
#include "extended/extended.h"
#include "grids/band.h"

namespace orvalgrid::grids {

// The services whose confirmations count, by the fields that record them.
enum class Service { kLotw, kCard, kEqsl, kCount };
inline constexpr std::array<std::string_view, static_cast<int>(Service::kCount)> kServiceNames = {
    "lotw", "card", "eqsl"};
using Services = std::array<bool, static_cast<int>(Service::kCount)>;
inline constexpr Services kAwardServices = {true, true, false};

// "lotw,card": the services named, comma-separated, or none for a name that is not one.
std::optional<Services> ServicesNamed(std::string_view list);

struct CountOptions {
  int length = 4;  // of the squares: 4, or 6 for the grid hunters' sub-squares
  Services confirmedBy = kAwardServices;
};

struct Square {
  std::string call;        // of its first QSO
  std::string date;        // "YYYYMMDD", empty where that QSO gives none
  std::uint64_t when = 0;  // date and time as YYYYMMDDhhmmss, what "first" compares
  bool confirmed = false;  // by any QSO
};

struct BandCount {
  std::map<std::string, Square> squares;  // by square, upper-case, in order
  std::size_t Confirmed() const;
};

struct Tally {
  std::uint64_t read = 0;
  std::uint64_t counted = 0;
  std::uint64_t withoutSquare = 0;
  std::uint64_t withoutBand = 0;
  std::uint64_t unreadable = 0;        // named
  std::uint64_t withoutOwnSquare = 0;  // of those counted
};

class GridCount {
 public:
  explicit GridCount(const CountOptions& options) : options_(options) {}

  // Counts a record, or appends a line for each thing wrong with it to messages ("record 7
  // (byte 2310): GRIDSQUARE: 'JN081md' is not a locator: ...").
  void Add(const adif::RecordEntry& record, std::string& messages);

  const CountOptions& Options() const { return options_; }
  const Tally& Counted() const { return tally_; }
  // By band, in the order of Bands().
  const std::vector<BandCount>& ByBand() const { return bands_; }
  // The own squares, each with how many QSOs were made from it.
  const std::map<std::string, std::uint64_t>& OwnSquares() const { return own_; }
  // The own station of the first record that gives one, for a map.
  const std::optional<adif::Station>& FirstOwnStation() const { return firstOwn_; }

 private:
  CountOptions options_;
  Tally tally_;
  std::vector<BandCount> bands_ = std::vector<BandCount>(Bands().size());
  std::map<std::string, std::uint64_t> own_;
  std::optional<adif::Station> firstOwn_;
};

// Reads the log from source into a count; the messages about the records that cannot be read go
// to say as they are met.
void CountLog(adif::ByteSource& source, GridCount& count,
              const std::function<void(std::string_view)>& say);

// The award takes the QSOs made from within one circle 200 km across: the two own squares
// whose centres lie farthest apart, where that is more.
inline constexpr int kAwardCircleKm = 200;
struct FarApart {
  std::string first, second;
  Extended km;
};
std::optional<FarApart> OwnSquaresApart(const GridCount& count);

// A row for each band with a square (or only the band given), in the order of Bands(): the band,
// its squares worked and confirmed, the award's threshold or nothing ("2m", "134", "61", "100").
using BandRow = std::array<std::string, 4>;
std::vector<BandRow> BandRows(const GridCount& count, std::optional<std::size_t> band = {});

// A row for each square of each band (or of the band given): band, square, the first QSO's call
// as the log gives it (any bytes) and date, "confirmed" or nothing ("2m", "JO62", "DL1ABC",
// "20260101", "confirmed").
using SquareRow = std::array<std::string, 5>;
std::vector<SquareRow> SquareRows(const GridCount& count, std::optional<std::size_t> band = {});

// "12 records read: 9 counted, 1 without a square, 1 without a band, 1 not readable; made from
// JN58 (8), JO62 (1)", and where the own squares lie beyond the award's circle a second line:
// "own squares JN58 and JO62 lie 640.1234 km apart, more than the award's circle of 200 km
// across".
std::vector<std::string> SummaryLines(const GridCount& count);

}  // namespace orvalgrid::grids
