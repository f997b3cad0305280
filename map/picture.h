// A drawn map, described without a toolkit: shapes and texts in pixels, in the order they are
// painted. The SVG writer and both windows draw from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "map/trace.h"

namespace orvalgrid {

// What a shape or text is, and with it its colour (Inks).
enum class Ink {
  kPaper,
  kSea,
  kLand,
  kNightSea,
  kNightLand,
  kGraticule,
  kRing,
  kRim,
  kShortPath,
  kLongPath,
  kContact,
  kCountryContact,
  kWorkedSquare,
  kConfirmedSquare,
  kStation,
  kAntenna,
  kText,
  kCount
};

struct Shape {
  Ink ink;
  bool filled = false;       // filled by the even-odd rule; else its paths are stroked
  double width = 0;          // a stroke's width
  bool insideNight = false;  // painted only inside the picture's night
  std::vector<Polyline> paths;
};

enum class Anchor { kStart, kMiddle, kEnd };

struct Text {
  Point baseline;  // where the anchored part of the text's baseline lies
  Anchor anchor = Anchor::kStart;
  double size = 0;  // the font's pixel size
  bool bold = false;
  std::string text;  // ASCII
};

struct Picture {
  int width = 0;
  int height = 0;
  std::string title;            // what the picture is, in a few words
  std::string description;      // what it shows, for a screen reader: locators, QRB, bearing
  std::vector<Polyline> night;  // the clip of the shapes inside the night, even-odd
  std::vector<Shape> shapes;
  std::vector<Text> texts;  // painted last, in the text ink
};

// A colour as 0xRRGGBB.
std::uint32_t Colour(Ink ink);
// Its name, which the SVG gives every shape of it as a class ("ink-sea"), so that a page's style
// can ink the map for a dark scheme.
std::string_view InkName(Ink ink);

}  // namespace orvalgrid
