#include "frontend/map_window_base.h"

#include <ctime>
#include <string>

#include "frontend/antenna_view.h"
#include "frontend/map_view.h"

namespace orvalgrid {

void MapWindowBase::ShowAntenna(const rotator::Antenna::State& antenna) {
  antenna_ = antenna;
  Follow();
}

void MapWindowBase::ShowPair(const digimode::Worked& worked,
                             const std::optional<WorkedCountry>& country) {
  pair_ = worked;
  country_ = country;
  Follow();
}

void MapWindowBase::ShowFields() {
  pair_.reset();
  country_.reset();
  Follow();
}

MapContent MapWindowBase::ContentOf(std::string_view field1, std::string_view field2) const {
  const bool placed = pair_ && pair_->dxGrid.empty() && country_;
  MapContent content = !pair_   ? FieldsMapContent(field1, field2)
                       : placed ? PlaceMapContent(pair_->deGrid, country_->place,
                                                  pair_->dxCall + " (" + country_->name + ")",
                                                  Unit::kKilometres, std::time(nullptr))
                                : FieldsMapContent(pair_->deGrid, pair_->dxGrid);
  if (pair_ && country_ && !content.caption.empty()) {
    // The pair's line begins with the call, its country and zone in place of the locators.
    std::string& line = content.caption.front();
    const std::size_t results = line.find(": ");
    line = pair_->dxCall + ", " + country_->name + ", CQ " + std::to_string(country_->cqZone) +
           (results == std::string::npos ? std::string() : line.substr(results));
  }
  orvalgrid::ShowAntenna(antenna_, content);
  return content;
}

}  // namespace orvalgrid
