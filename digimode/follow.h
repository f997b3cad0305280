// The QSO under way, as the program's messages tell it: its own grid (DE), the station worked
// (DX) and that station's grid. The DX grid is the one the program shows; where it shows none,
// the grid the DX station itself last sent in a decoded message (see GridInText). Grids are
// taken upper-cased, as programs send them as typed ("JO62qm"). A Status without a DX call (the
// operator cleared it) means no station is worked.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "digimode/message.h"

namespace orvalgrid::digimode {

struct Worked {
  std::string dxCall;
  std::string deGrid;
  std::string dxGrid;
  bool operator==(const Worked&) const = default;
};

// The most calls whose grid is remembered from decoded messages: a busy band's two periods. The
// memory starts afresh when it is full and when the program clears its decodes.
inline constexpr std::size_t kRememberedGrids = 4096;

class QsoUnderWay {
 public:
  // Takes a message; true when what is followed changed: a new pair worked, with the DX call
  // and the DE grid known, and the DX grid once it is (until then empty: a follower may place
  // the station by its call's country), or none any more (Now() is then empty).
  bool Take(const Message& message);
  const Worked& Now() const { return now_; }

 private:
  bool Settle();

  std::string statusDxGrid_;                                 // as the program shows it, maybe none
  std::unordered_map<std::string, std::string> heardGrids_;  // call -> grid, from decodes
  Worked now_;
  Worked shown_;  // the pair last told, for telling only changes
};

}  // namespace orvalgrid::digimode
