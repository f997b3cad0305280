/*
 * Holds the table of bands and finds a record's place in it, by name or by frequency. A band is
 * passed around as its index in that table, so the order of the rows matters: the satellite row
 * has to stay last. Frequencies go from decimal text to whole hertz without floating point, so
 * that a value on a band's edge compares exactly.
 */
#include "grids/band.h"

#include <array>

#include "calc/grid.h"
#include "calc/problem_text.h"

namespace orvalgrid::grids {
namespace {

constexpr std::uint64_t kHzPerMHz = 1'000'000;

// The second argument counts hertz, not decimals of a megahertz: Hz(5, 60'000) is 5.06 MHz.
constexpr std::uint64_t Hz(std::uint64_t megahertz, std::uint64_t hertz = 0) {
  return megahertz * kHzPerMHz + hertz;
}

// ADIF's band enumeration, and the award's thresholds: 100 squares on 6 m, 2 m and through
// satellites, 50 on 1.25 m and 70 cm, 25 on 33 cm and 23 cm, 10 on 13 cm, 5 on each band above.
constexpr std::array<Band, 34> kBands = {{
    {"2190m", Hz(0, 135'700), Hz(0, 137'800), 0},
    {"630m", Hz(0, 472'000), Hz(0, 479'000), 0},
    {"560m", Hz(0, 501'000), Hz(0, 504'000), 0},
    {"160m", Hz(1, 800'000), Hz(2), 0},
    {"80m", Hz(3, 500'000), Hz(4), 0},
    {"60m", Hz(5, 60'000), Hz(5, 450'000), 0},
    {"40m", Hz(7), Hz(7, 300'000), 0},
    {"30m", Hz(10, 100'000), Hz(10, 150'000), 0},
    {"20m", Hz(14), Hz(14, 350'000), 0},
    {"17m", Hz(18, 68'000), Hz(18, 168'000), 0},
    {"15m", Hz(21), Hz(21, 450'000), 0},
    {"12m", Hz(24, 890'000), Hz(24, 990'000), 0},
    {"10m", Hz(28), Hz(29, 700'000), 0},
    {"8m", Hz(40), Hz(45), 0},
    {"6m", Hz(50), Hz(54), 100},
    {"5m", Hz(54, 1), Hz(69, 900'000), 0},
    {"4m", Hz(70), Hz(71), 0},
    {"2m", Hz(144), Hz(148), 100},
    {"1.25m", Hz(222), Hz(225), 50},
    {"70cm", Hz(420), Hz(450), 50},
    {"33cm", Hz(902), Hz(928), 25},
    {"23cm", Hz(1240), Hz(1300), 25},
    {"13cm", Hz(2300), Hz(2450), 10},
    {"9cm", Hz(3300), Hz(3500), 5},
    {"6cm", Hz(5650), Hz(5925), 5},
    {"3cm", Hz(10000), Hz(10500), 5},
    {"1.25cm", Hz(24000), Hz(24250), 5},
    {"6mm", Hz(47000), Hz(47200), 5},
    {"4mm", Hz(75500), Hz(81000), 5},
    {"2.5mm", Hz(119980), Hz(123000), 5},
    {"2mm", Hz(134000), Hz(149000), 5},
    {"1mm", Hz(241000), Hz(250000), 5},
    {"submm", Hz(300000), Hz(7500000), 5},
    {"SAT", 0, 0, 100},
}};

// A frequency in whole hertz, and whether digits beyond the hertz are not all zero.
struct Frequency {
  std::uint64_t hz = 0;
  bool aboveHz = false;
};

constexpr int kHzDecimals = 6;
constexpr std::size_t kMaxWholeDigits = 8;  // the highest band ends at 7500000 MHz

// Appends six decimals to the whole digits, zeros where the text has fewer: "144.174" gives
// 144174000. "7." and ".5" are read, "." alone is not, and a second point is refused as a decimal
// that is no digit. Eight whole digits and six decimals fit easily in 64 bits.
std::optional<Frequency> ParseMegahertz(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if ((whole.empty() && decimals.empty()) || whole.size() > kMaxWholeDigits) return std::nullopt;
  Frequency frequency;
  for (const char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    frequency.hz = frequency.hz * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Runs to the longer of the text and six places, so that decimals below the hertz are still
  // checked to be digits.
  for (std::size_t i = 0; i < decimals.size() || i < kHzDecimals; ++i) {
    const char c = i < decimals.size() ? decimals[i] : '0';
    if (c < '0' || c > '9') return std::nullopt;
    if (i < kHzDecimals) {
      frequency.hz = frequency.hz * 10 + static_cast<std::uint64_t>(c - '0');
    } else if (c != '0') {
      frequency.aboveHz = true;
    }
  }
  return frequency;
}

}  // namespace

std::span<const Band> Bands() { return kBands; }

std::size_t SatelliteBand() { return kBands.size() - 1; }

std::optional<std::size_t> BandNamed(std::string_view name) {
  for (std::size_t i = 0; i < kBands.size(); ++i) {
    const std::string_view band = kBands[i].name;
    // Equal sizes keep "6m" apart from "6mm" and keep the index into the name in range below.
    if (band.size() != name.size()) continue;
    std::size_t same = 0;
    while (same < band.size() && UpperCase(band[same]) == UpperCase(name[same])) ++same;
    if (same == band.size()) return i;
  }
  return std::nullopt;
}

std::variant<std::size_t, std::string> BandOfFrequency(std::string_view megahertz) {
  const std::optional<Frequency> frequency = ParseMegahertz(megahertz);
  if (!frequency) return Quoted(megahertz) + " is not a frequency in MHz";
  // Stops before SAT, whose edges of 0 would otherwise take a frequency of "0".
  for (std::size_t i = 0; i < SatelliteBand(); ++i) {
    const Band& band = kBands[i];
    // "54" is still in 6m, its upper edge. "54.0000005" also has 54000000 whole hertz but lies
    // above it, and 5m starts at 54000001, so it is in no band.
    if (frequency->hz >= band.lowerHz &&
        (frequency->hz < band.upperHz || (frequency->hz == band.upperHz && !frequency->aboveHz))) {
      return i;
    }
  }
  return std::string(megahertz) + " MHz is in no band";
}

}  // namespace orvalgrid::grids
