#include <array>

#include "map/picture.h"

namespace orvalgrid {
namespace {

struct InkLook {
  std::uint32_t colour;
  std::string_view name;
};
constexpr std::array<InkLook, static_cast<int>(Ink::kCount)> kInks = {{
    {0xffffff, "paper"},
    {0xd5e7f5, "sea"},
    {0xc9d9a6, "land"},
    {0xa3b7cc, "night-sea"},
    {0x9fae82, "night-land"},
    {0x9fb4c7, "graticule"},
    {0x6d8aa6, "ring"},  // distance rings
    {0x2c3e50, "rim"},   // and its ticks
    {0xc0392b, "short-path"},
    {0xc0392b, "long-path"},
    {0xc0392b, "contact"},          // a log's contacts
    {0xc0392b, "country-contact"},  // and those placed by their country
    {0xf0b27a, "worked-square"},    // a log's grid squares
    {0xc0392b, "confirmed-square"},
    {0x1b2631, "station"},          // the stations' marks
    {0x8e44ad, "antenna"},          // the antenna's needle and target
    {0x1b2631, "text"},
}};

}  // namespace

std::uint32_t Colour(Ink ink) { return kInks[static_cast<int>(ink)].colour; }

std::string_view InkName(Ink ink) { return kInks[static_cast<int>(ink)].name; }

}  // namespace orvalgrid
