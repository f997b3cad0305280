#include <array>

#include "map/picture.h"

namespace orvalgrid {
namespace {

constexpr std::array<std::uint32_t, static_cast<int>(Ink::kCount)> kColours = {
    0xffffff,  // paper
    0xd5e7f5,  // sea
    0xc9d9a6,  // land
    0xa3b7cc,  // sea at night
    0x9fae82,  // land at night
    0x9fb4c7,  // graticule
    0x6d8aa6,  // distance rings
    0x2c3e50,  // rim and its ticks
    0xc0392b,  // short path
    0xc0392b,  // long path
    0xc0392b,  // a log's contacts
    0x1b2631,  // the stations' marks
    0x8e44ad,  // the antenna's needle and target
    0x1b2631,  // texts
};

}  // namespace

std::uint32_t Colour(Ink ink) { return kColours[static_cast<int>(ink)]; }

}  // namespace orvalgrid
