#include "frontend/map_window_base.h"

#include "frontend/antenna_view.h"
#include "frontend/map_view.h"

namespace orvalgrid {

void MapWindowBase::ShowAntenna(const rotator::Antenna::State& antenna) {
  antenna_ = antenna;
  Follow();
}

void MapWindowBase::ShowPair(std::string_view deGrid, std::string_view dxGrid) {
  pair_ = {std::string(deGrid), std::string(dxGrid)};
  Follow();
}

void MapWindowBase::ShowFields() {
  pair_.reset();
  Follow();
}

MapContent MapWindowBase::ContentOf(std::string_view field1, std::string_view field2) const {
  MapContent content =
      pair_ ? FieldsMapContent((*pair_)[0], (*pair_)[1]) : FieldsMapContent(field1, field2);
  orvalgrid::ShowAntenna(antenna_, content);
  return content;
}

}  // namespace orvalgrid
