/*
 * Thins contacts to one position per spot. Add counts each contact and hands it to Place, which
 * keeps it only if its key is new: the exact position before Centre, the spot after. Centre sends
 * the positions kept so far through Place again.
 */
#include "map/contact_dots.h"

#include <cmath>
#include <utility>

#include "map/draw_map.h"

namespace orvalgrid {
namespace {

// A spot's key: its column and row (far within 32 bits for any picture).
std::uint64_t SpotKey(Point at, double spot) {
  // Signed first, since converting a negative double straight to unsigned is undefined.
  const auto column =
      static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.x / spot)));
  const auto row = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.y / spot)));
  return std::uint64_t{column} << 32 | row;
}

}  // namespace

ContactDots::ContactDots(int width, std::size_t captionLines)
    : width_(width), captionLines_(captionLines), spot_(ContactDotWidth(width)) {}

void ContactDots::Centre(const LatLon& centre) {
  projection_ = MapProjection(centre, width_, captionLines_);
  std::vector<LatLon> met = std::move(dots_);
  dots_.clear();
  positions_.clear();
  // Place, not Add: these contacts are already counted.
  for (const LatLon& contact : met) Place(contact);
}

void ContactDots::Add(const LatLon& contact) {
  ++contacts_;
  Place(contact);
}

void ContactDots::Place(const LatLon& contact) {
  const bool first =
      projection_ ? spots_.insert(SpotKey(projection_->Project(UnitVector(contact)), spot_)).second
                  : positions_.emplace(contact.latitude, contact.longitude).second;
  if (first) dots_.push_back(contact);
}

}  // namespace orvalgrid
