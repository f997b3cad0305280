// ADIF's bands: each name as the format writes it, its edges, and the squares the VHF/UHF
// Century Club award asks for on it; a satellite QSO counts under "SAT" instead, the award's
// own band.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orvalgrid::grids {

struct Band {
  std::string_view name;      // "6m", "70cm", "SAT"
  std::uint64_t lowerHz = 0;  // the edges, both in the band; none for SAT
  std::uint64_t upperHz = 0;
  int award = 0;  // the award's threshold of squares; 0 where the band has none
};

// The bands in their order, lowest frequency first and SAT last.
std::span<const Band> Bands();

// SAT's place among them.
std::size_t SatelliteBand();

// The band of a BAND value in any case ("6M" is "6m"), or none.
std::optional<std::size_t> BandNamed(std::string_view name);

// The band that holds a FREQ value in MHz ("144.174"), or what is wrong: "'1O.1' is not a
// frequency in MHz", "15.000 MHz is in no band". Compared exactly, to the hertz and below.
std::variant<std::size_t, std::string> BandOfFrequency(std::string_view megahertz);

}  // namespace orvalgrid::grids
