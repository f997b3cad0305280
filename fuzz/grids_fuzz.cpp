// The count of a log's grid squares on any bytes, in both lengths: no crash, every record counted
// once, every square one of the length counted and in order, every message naming its record,
// each band's confirmed squares among its worked ones, and the map's cells one a square.
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/grid.h"
#include "fuzz/fuzz_check.h"
#include "grids/worked_grids.h"
#include "map/grid_map.h"
#include "tests/adif_testing.h"

using namespace orvalgrid;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  grids::CountOptions options;
  options.length = size % 2 == 0 ? 4 : 6;
  options.confirmedBy = {size % 3 != 0, size % 5 != 0, size % 7 == 0};
  adif::testing::PieceSource source(input, 1 + size % 13);
  grids::GridCount count(options);
  std::string messages;
  grids::CountLog(source, count, [&](std::string_view said) { messages += said; });

  const grids::Tally& tally = count.Counted();
  Require(tally.read == tally.counted + tally.withoutSquare + tally.withoutBand + tally.unreadable,
          "a record counted twice or not at all");
  Require(tally.withoutOwnSquare <= tally.counted, "more without an own square than counted");
  std::uint64_t fromOwn = tally.withoutOwnSquare;
  for (const auto& [square, qsos] : count.OwnSquares()) {
    Require(square.size() == static_cast<std::size_t>(options.length) &&
                !CheckGridLocator(square).Any(),
            "an own square that is none: " + square);
    fromOwn += qsos;
  }
  Require(fromOwn == tally.counted, "QSOs from the own squares apart from those counted");
  std::size_t squares = 0;
  for (const grids::BandCount& band : count.ByBand()) {
    Require(band.Confirmed() <= band.squares.size(), "more confirmed than worked");
    for (const auto& [square, first] : band.squares) {
      Require(square.size() == static_cast<std::size_t>(options.length) &&
                  !CheckGridLocator(square).Any(),
              "a square that is none: " + square);
      Require(first.date.empty() || first.date.size() == 8, "a date that is none: " + first.date);
    }
    squares += band.squares.size();
  }
  Require(grids::SquareRows(count).size() == squares, "a square listed twice or not at all");
  fuzz::RequireRecordMessages(messages, tally.read);
  grids::SummaryLines(count);
  if (const auto map = GridMapContent(count, std::nullopt, Unit::kKilometres)) {
    Require(map->squares.size() <= squares, "more cells than squares");
  }
  return 0;
}
