// A log's contacts as its map draws them: contacts that fall on one spot of the picture, a
// square as wide as a dot, are one dot, so that what is kept, drawn and written is bounded by
// the picture's size however long the log is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "map/projection.h"
#include "map/sphere.h"

namespace orvalgrid {

class ContactDots {
 public:
  // For the map of its own `width` pixels wide (DrawMapOfWidth) with so many lines of
  // caption.
  ContactDots(int width, std::size_t captionLines);

  // The map's centre. Contacts added before it is known are kept by their positions, each
  // position once, and placed on their spots then.
  void Centre(const LatLon& centre);
  void Add(const LatLon& contact);

  std::uint64_t Contacts() const { return contacts_; }
  // One position for each spot, the first contact's there, in the order the spots were met.
  const std::vector<LatLon>& Dots() const { return dots_; }

 private:
  void Place(const LatLon& contact);

  int width_;
  std::size_t captionLines_;
  double spot_;  // pixels
  std::optional<Projection> projection_;
  std::uint64_t contacts_ = 0;
  std::vector<LatLon> dots_;                       // before the centre, each position met
  std::unordered_set<std::uint64_t> spots_;        // taken
  std::set<std::pair<double, double>> positions_;  // met before the centre is known
};

}  // namespace orvalgrid
