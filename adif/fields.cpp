/*
 * Matches names in any case against kFieldNames, ruling out most of them by first letter and
 * length before any full comparison.
 */
#include "adif/fields.h"

#include <array>
#include <cstdint>

#include "calc/grid.h"

namespace orvalgrid::adif {

bool IsName(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperCase(text[i]) != upper[i]) return false;
  }
  return true;
}

Field FieldNamed(std::string_view name) {
  // Most fields of a log are none of these: their first letter and length say so at once.
  static constexpr std::array<std::uint32_t, 256> kLengthsByFirstLetter = [] {
    std::array<std::uint32_t, 256> lengths{};
    for (const std::string_view known : kFieldNames) {
      // One bit for each length: GRIDSQUARE and GRIDSQUARE_EXT set bits 10 and 14 under G.
      lengths[static_cast<unsigned char>(known[0])] |= std::uint32_t{1} << known.size();
    }
    return lengths;
  }();
  // The length test comes first because shifting 32 bits by 32 or more is undefined.
  if (name.empty() || name.size() >= 32 ||
      !(kLengthsByFirstLetter[static_cast<unsigned char>(UpperCase(name[0]))] >> name.size() & 1)) {
    return Field::kCount;
  }
  for (int i = 0; i < static_cast<int>(Field::kCount); ++i) {
    if (IsName(name, kFieldNames[i])) return static_cast<Field>(i);
  }
  return Field::kCount;
}

}  // namespace orvalgrid::adif
