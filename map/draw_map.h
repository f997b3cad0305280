// The great-circle map: an azimuthal equidistant picture of the whole earth around one station,
// with the land, a graticule, distance rings, bearings round the rim, the night, and the paths
// to another station, the dots of a log's contacts or its grid squares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/units.h"
#include "map/picture.h"
#include "map/projection.h"
#include "map/sphere.h"

namespace orvalgrid {

// A station drawn on the map, and its label (its locator).
struct MapMark {
  LatLon position;
  std::string label;
};

// The station's antenna: the azimuth it points to now and, while it turns, the one it turns to
// (degrees clockwise from north, in any turn: 370 points where 10 does).
struct MapAntenna {
  double azimuth = 0;
  std::optional<double> target;
};

// A grid square worked, drawn as its cell: the south-west corner and the size in degrees; a
// confirmed one darker.
struct MapSquare {
  LatLon southWest;
  double height = 0;  // degrees of latitude
  double width = 0;   // of longitude
  bool confirmed = false;
};

struct MapContent {
  std::optional<MapMark> centre;        // the station the map is centred on; none: an empty disc
  std::optional<MapMark> target;        // the far end of the short and the long path
  std::vector<LatLon> contacts;         // a log's contacts, each a dot
  std::vector<LatLon> countryContacts;  // and those placed at their call's country, each a ring
  std::vector<MapSquare> squares;       // a log's grid squares, each a cell
  std::optional<MapAntenna> antenna;    // a needle from the centre, and its target on the rim
  std::optional<std::int64_t> nightAt;  // the night is shaded for this time (UTC seconds)
  Unit unit = Unit::kKilometres;        // the distance rings' unit
  std::vector<std::string> caption;     // the lines under the disc
  std::string title;
  std::string description;
};

// The map drawn into width by height pixels: the disc as large as fits above the caption, with
// room for the bearings round its rim. The texts follow the picture's size between limits that
// grow with the scale, the screen's pixels for a pixel at 96 dpi.
Picture DrawMap(const MapContent& content, int width, int height, double scale = 1);

// The map width pixels wide, as tall as its disc as wide as it can be and the caption's lines
// below it need: a picture of its own, such as the SVG the tool writes and the page shows.
Picture DrawMapOfWidth(const MapContent& content, int width, double scale = 1);

// The scale at which no text of the map is smaller than so many pixels.
double ScaleForSmallestText(double pixels);

// Where that picture, centred on the position with so many lines of caption, draws.
Projection MapProjection(const LatLon& centre, int width, std::size_t captionLines);

// How wide a contact's dot is in that picture, in pixels.
double ContactDotWidth(int width);

}  // namespace orvalgrid
