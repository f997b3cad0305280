// What both toolkits' map windows show, decided once: the two fields, or the pair the
// digital-mode program works (grids of four characters too, or the DX call's country where its
// grid is not known) from when the window follows it until a field changes; and the antenna, once
// a turn has shown where it stands. The toolkit's
// window opens itself and, at each Follow, draws the ContentOf its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/following.h"
#include "map/draw_map.h"
#include "rotator/antenna.h"

namespace orvalgrid {

class MapWindowBase : public FollowedMap {
 public:
  // Shows the window, or raises it if shown; the form stays the active window.
  virtual void Open() = 0;
  // Shows the antenna where it stands now, and where it turns to.
  void ShowAntenna(const rotator::Antenna::State& antenna);
  // FollowedMap: the caption names the DX call's country ("YO3ABC, Romania, CQ 20: QRB ...");
  // a call whose grid is not known is drawn at its country's place, labelled with the country.
  void ShowPair(const digimode::Worked& worked,
                const std::optional<WorkedCountry>& country) override;
  void ShowFields() override;

 protected:
  ~MapWindowBase() = default;
  // The content has changed: the window draws it again.
  virtual void Follow() = 0;
  // What the map shows for the fields' texts now.
  MapContent ContentOf(std::string_view field1, std::string_view field2) const;

 private:
  std::optional<digimode::Worked> pair_;
  std::optional<WorkedCountry> country_;
  rotator::Antenna::State antenna_;
};

}  // namespace orvalgrid
