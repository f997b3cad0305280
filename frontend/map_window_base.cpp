#include "frontend/map_window_base.h"

#include <ctime>
#include <string>

#include "calc/problem_text.h"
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
  // The call as the title shows it: a datagram's call of more than kMaxShown bytes is cut there.
  const std::string call = pair_ ? pair_->dxCall.substr(0, kMaxShown) : std::string();
  MapContent content = !pair_   ? FieldsMapContent(field1, field2)
                       : placed ? PlaceMapContent(pair_->deGrid, country_->place,
                                                  call + " (" + country_->name + ")",
                                                  Unit::kKilometres, std::time(nullptr))
                                : FieldsMapContent(pair_->deGrid, pair_->dxGrid);
  if (pair_ && country_ && !content.caption.empty()) {
    // The pair's line begins with the call, its country and zone in place of the locators.
    std::string& line = content.caption.front();
    const std::size_t results = line.find(": ");
    line = call + ", " + country_->name + ", CQ " + std::to_string(country_->cqZone) +
           (results == std::string::npos ? std::string() : line.substr(results));
  }
  orvalgrid::ShowAntenna(antenna_, content);
  return content;
}

}  // namespace orvalgrid
