#include "map/draw_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "almanac/sky.h"
#include "calc/distance.h"
#include "map/land.h"

namespace orvalgrid {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfCircumference = kPi * kEarthRadiusKilometres;

// Sizes, in parts of the font's size, which follows the picture's smaller side within limits
// given in pixels at 96 dpi.
constexpr double kFontPerSide = 1.0 / 48;
constexpr double kSmallestFont = 9;
constexpr double kLargestFont = 18;
constexpr double kLineHeight = 1.4;
constexpr double kRimMargin = 2.8;    // round the disc, for the bearings
constexpr double kTickLength = 0.35;  // every 10 degrees; twice as long every 30
constexpr double kMarkRadius = 0.3;
constexpr double kRingLabelSize = 0.8;   // the smallest text
constexpr double kRingLabelInset = 0.6;  // from the ring, towards the centre
constexpr double kBearingLabelSize = 0.9;
constexpr double kBearingLabelOffset = 0.8;  // past the tick
constexpr double kCapitalsMiddle = 0.36;     // of a text's size above its baseline
constexpr double kMarkLabelOffset = 0.5;     // from the mark, sideways and up or down
constexpr double kLabelGap = 0.25;           // between the two labels, and from the edges
// A bold label's extent, generous for the map's sans-serif: each character's advance by its
// kind, and the capitals' height above the baseline and the descent below it.
constexpr double kNarrowCapital = 0.45;  // I, J
constexpr double kWideCapital = 1.1;     // M, W
constexpr double kCapital = 0.86;
constexpr double kDigit = 0.72;
constexpr double kLabelAscent = 0.76;
constexpr double kLabelDescent = 0.24;
constexpr double kContactRadius = 0.2;
constexpr int kSpotPoints = 16;    // a station's mark is a polygon of so many corners
constexpr int kContactPoints = 8;  // and a contact's dot, a few pixels wide, of fewer
constexpr double kDash = 0.8;      // the long path's dashes and the gaps between them

// Line widths, in the same parts.
constexpr double kGraticuleWidth = 0.05;
constexpr double kRingWidth = 0.08;
constexpr double kCountryRingWidth = 0.08;  // a contact placed at its country: a ring, a dot wide
constexpr double kRimWidth = 0.12;
constexpr double kShortPathWidth = 0.25;
constexpr double kLongPathWidth = 0.15;
constexpr double kNeedleWidth = 0.3;
constexpr double kTargetSize = 1.0;  // the target's triangle, its point on the rim

constexpr int kSquareSteps = 4;       // along each of a grid square's parallels
constexpr int kGraticuleStep = 30;    // degrees
constexpr int kGraticuleDensity = 2;  // degrees between a graticule line's points
constexpr int kTickStep = 10;
constexpr int kLabelledTickStep = 30;

// Distance rings every so many of each unit (km, mi, nmi), up to just inside the rim.
constexpr std::array<int, 3> kRingSteps = {5000, 3000, 2500};
constexpr double kLastRing = 0.98;  // of the way to the rim

double FontSize(int width, int height, double scale = 1) {
  return std::clamp(std::min(width, height) * kFontPerSide, kSmallestFont * scale,
                    kLargestFont * scale);
}

double CaptionHeight(double font, std::size_t lines) {
  return lines == 0 ? 0 : (static_cast<double>(lines) * kLineHeight + 0.5) * font;
}

Polyline Circle(Point centre, double radius, int points = 48) {
  Polyline circle;
  for (int i = 0; i < points; ++i) {
    const double angle = 2 * kPi * i / points;
    circle.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return circle;
}

// A point at a distance from the disc's centre towards an azimuth (radians from north).
Point Towards(Point centre, double distance, double azimuth) {
  return {centre.x + distance * std::sin(azimuth), centre.y - distance * std::cos(azimuth)};
}

// Text centred on a point, its baseline set so that capitals and digits sit in the middle.
Text CentredOn(Point at, double size, std::string text) {
  return {{at.x, at.y + kCapitalsMiddle * size}, Anchor::kMiddle, size, false, std::move(text)};
}

// The disc as large as fits above the caption, with the bearings round it.
Projection ProjectionFor(const LatLon& centre, std::size_t captionLines, int width, int height,
                         double font) {
  const double above = height - CaptionHeight(font, captionLines);
  const double radius = std::max(1.0, std::min<double>(width, above) / 2 - kRimMargin * font);
  return Projection(centre, {width / 2.0, above / 2}, radius);
}

// The height of a picture of its own: the disc as wide as the picture, the caption below.
int HeightFor(int width, std::size_t captionLines, double scale) {
  return width +
         static_cast<int>(std::ceil(CaptionHeight(FontSize(width, width, scale), captionLines)));
}

class MapPainter {
 public:
  MapPainter(const MapContent& content, int width, int height, double scale)
      : content_(content),
        font_(FontSize(width, height, scale)),
        projection_(ProjectionFor(content.centre ? content.centre->position : LatLon{},
                                  content.caption.size(), width, height, font_)) {
    picture_.width = width;
    picture_.height = height;
    picture_.title = content.title;
    picture_.description = content.description;
  }

  Picture Paint() && {
    Fill(Ink::kPaper, {{{0, 0},
                        {double(picture_.width), 0},
                        {double(picture_.width), double(picture_.height)},
                        {0, double(picture_.height)}}});
    Fill(Ink::kSea, {Rim(projection_)});
    if (content_.centre) {
      Land();
      if (content_.nightAt) Night(*content_.nightAt);
      Graticule();
      Rings();
      Squares();
    }
    Polyline rim = Rim(projection_);
    rim.push_back(rim.front());
    Stroke(Ink::kRim, kRimWidth, {std::move(rim)});
    Bearings();
    if (content_.centre) {
      Paths();
      for (const LatLon& contact : content_.contacts) {
        Spot(Ink::kContact, contact, kContactRadius, kContactPoints);
      }
      std::vector<Polyline> rings;
      for (const LatLon& contact : content_.countryContacts) {
        Polyline ring = Circle(projection_.Project(UnitVector(contact)),
                               (kContactRadius - kCountryRingWidth / 2) * font_, kContactPoints);
        ring.push_back(ring.front());
        rings.push_back(std::move(ring));
      }
      if (!rings.empty()) Stroke(Ink::kCountryContact, kCountryRingWidth, std::move(rings));
      if (content_.target) Spot(Ink::kStation, content_.target->position, kMarkRadius);
    }
    if (content_.antenna) Antenna(*content_.antenna);
    if (content_.centre) {
      Spot(Ink::kStation, content_.centre->position, kMarkRadius);
      Labels();
    }
    Caption();
    return std::move(picture_);
  }

 private:
  Shape& Fill(Ink ink, std::vector<Polyline> paths) {
    return picture_.shapes.emplace_back(Shape{ink, true, 0, false, std::move(paths)});
  }

  void Stroke(Ink ink, double width, std::vector<Polyline> paths) {
    picture_.shapes.push_back(Shape{ink, false, width * font_, false, std::move(paths)});
  }

  // A region of the sphere: each ring toggles the side given, so that under the even-odd rule
  // a lake inside land, or two pieces of one shape, come out right. A side holding the antipode
  // is the disc outside the ring's curve: the rim is added to it.
  void AddRegion(std::vector<Polyline>& region, TracedRing traced, bool holdsAntipode) {
    region.push_back(std::move(traced.points));
    if (holdsAntipode) region.push_back(Rim(projection_));
  }

  // Each square's cell: its parallels, which are no great circles, followed in steps.
  void Squares() {
    std::array<std::vector<Polyline>, 2> cells;  // worked, and confirmed
    for (const MapSquare& square : content_.squares) {
      std::vector<Vec3> ring;
      for (int i = 0; i <= kSquareSteps; ++i) {
        ring.push_back(UnitVector({square.southWest.latitude,
                                   square.southWest.longitude + square.width * i / kSquareSteps}));
      }
      for (int i = kSquareSteps; i >= 0; --i) {
        ring.push_back(UnitVector({square.southWest.latitude + square.height,
                                   square.southWest.longitude + square.width * i / kSquareSteps}));
      }
      TracedRing traced = TraceRing(projection_, ring);
      const bool holdsAntipode = traced.enclosedArea > 2 * kPi;
      AddRegion(cells[square.confirmed ? 1 : 0], std::move(traced), holdsAntipode);
    }
    if (!cells[0].empty()) Fill(Ink::kWorkedSquare, std::move(cells[0]));
    if (!cells[1].empty()) Fill(Ink::kConfirmedSquare, std::move(cells[1]));
  }

  void Land() {
    std::vector<Polyline> land;
    for (const std::vector<Vec3>& ring : LandRings()) {
      TracedRing traced = TraceRing(projection_, ring);
      // Land (or a lake) is the smaller side: the curve's inside, or the rest of the disc.
      const bool holdsAntipode = traced.enclosedArea > 2 * kPi;
      AddRegion(land, std::move(traced), holdsAntipode);
    }
    landShape_ = picture_.shapes.size();
    Fill(Ink::kLand, std::move(land));
  }

  // The night: the hemisphere turned away from the sun, bounded by the great circle 90 degrees
  // from the sub-solar point (the sun's declination, its hour angle east). It holds the antipode
  // when the centre is in daylight.
  void Night(std::int64_t utcSeconds) {
    const almanac::SkyPlace place = almanac::SunAt(utcSeconds);
    const Vec3 sun = UnitVector({place.declination, -place.greenwichHourAngle});
    const Vec3 pole = std::abs(sun.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    const Vec3 u = Normalized(Cross(sun, pole));
    const Vec3 v = Cross(sun, u);
    std::vector<Vec3> terminator;
    for (int degree = 0; degree < 360; degree += kGraticuleDensity) {
      terminator.push_back(std::cos(degree * kDegree) * u + std::sin(degree * kDegree) * v);
    }
    const bool centreInDaylight = Dot(UnitVector(content_.centre->position), sun) > 0;
    AddRegion(picture_.night, TraceRing(projection_, terminator), centreInDaylight);
    Fill(Ink::kNightSea, picture_.night);
    // The land again, in its night colour, inside the night alone.
    Fill(Ink::kNightLand, picture_.shapes[landShape_].paths).insideNight = true;
  }

  void Graticule() {
    std::vector<Polyline> lines;
    const auto add = [&](const std::vector<Vec3>& line) {
      for (Polyline& piece : TraceLine(projection_, line)) lines.push_back(std::move(piece));
    };
    for (int longitude = -180; longitude < 180; longitude += kGraticuleStep) {
      std::vector<Vec3> meridian;
      for (int latitude = -90; latitude <= 90; latitude += kGraticuleDensity)
        meridian.push_back(UnitVector({double(latitude), double(longitude)}));
      add(meridian);
    }
    for (int latitude = -90 + kGraticuleStep; latitude < 90; latitude += kGraticuleStep) {
      std::vector<Vec3> parallel;
      for (int longitude = -180; longitude <= 180; longitude += kGraticuleDensity)
        parallel.push_back(UnitVector({double(latitude), double(longitude)}));
      add(parallel);
    }
    Stroke(Ink::kGraticule, kGraticuleWidth, std::move(lines));
  }

  void Rings() {
    const double step = kRingSteps[static_cast<int>(content_.unit)];
    const double stepKm = step * UnitKilometres(content_.unit);
    std::vector<Polyline> rings;
    for (int i = 1; i * stepKm < kLastRing * kHalfCircumference; ++i) {
      const double radius = projection_.Radius() * i * stepKm / kHalfCircumference;
      rings.push_back(Circle(projection_.Disc(), radius, 180));
      rings.back().push_back(rings.back().front());
      const std::string label =
          std::to_string(static_cast<int>(i * step)) + " " + std::string(UnitName(content_.unit));
      picture_.texts.push_back(
          CentredOn(Towards(projection_.Disc(), radius - kRingLabelInset * font_, kPi),
                    kRingLabelSize * font_, label));
    }
    Stroke(Ink::kRing, kRingWidth, std::move(rings));
  }

  void Bearings() {
    std::vector<Polyline> ticks;
    const double rim = projection_.Radius();
    for (int bearing = 0; bearing < 360; bearing += kTickStep) {
      const bool labelled = bearing % kLabelledTickStep == 0;
      const double azimuth = bearing * kDegree;
      const double length = (labelled ? 2 : 1) * kTickLength * font_;
      ticks.push_back({Towards(projection_.Disc(), rim, azimuth),
                       Towards(projection_.Disc(), rim + length, azimuth)});
      if (labelled) {
        picture_.texts.push_back(CentredOn(
            Towards(projection_.Disc(), rim + length + kBearingLabelOffset * font_, azimuth),
            kBearingLabelSize * font_, std::to_string(bearing)));
      }
    }
    Stroke(Ink::kRim, kRimWidth, std::move(ticks));
  }

  // The short path is the straight line to the far end. The long path leaves the other way, to
  // the rim (the antipode), and comes back in from the rim's far side along the short path's
  // line; it is cut into dashes here, so that every toolkit draws the same.
  void Paths() {
    if (!content_.target) return;
    const Polar far = projection_.PolarOf(UnitVector(content_.target->position));
    if (far.distance == 0) return;
    const Point centre = projection_.Disc();
    const Point end = projection_.ToPixels(far);
    const double rim = projection_.Radius();
    std::vector<Polyline> dashes;
    Dashed(centre, Towards(centre, rim, far.azimuth + kPi), dashes);
    Dashed(Towards(centre, rim, far.azimuth), end, dashes);
    Stroke(Ink::kLongPath, kLongPathWidth, std::move(dashes));
    Stroke(Ink::kShortPath, kShortPathWidth, {{centre, end}});
  }

  // The needle from the centre to the rim, where the antenna points; the target a triangle
  // outside the rim, pointing in at it.
  void Antenna(const MapAntenna& antenna) {
    const Point centre = projection_.Disc();
    const double rim = projection_.Radius();
    if (antenna.target) {
      const double azimuth = *antenna.target * kDegree;
      const double side = kTargetSize * font_;
      const Point tip = Towards(centre, rim, azimuth);
      const Point base = Towards(centre, rim + side, azimuth);
      const double across = side / 2;
      Fill(Ink::kAntenna,
           {{tip,
             {base.x + across * std::cos(azimuth), base.y + across * std::sin(azimuth)},
             {base.x - across * std::cos(azimuth), base.y - across * std::sin(azimuth)}}});
    }
    Stroke(Ink::kAntenna, kNeedleWidth,
           {{centre, Towards(centre, rim, antenna.azimuth * kDegree)}});
  }

  void Dashed(Point from, Point to, std::vector<Polyline>& dashes) const {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const double dash = kDash * font_;
    for (double at = 0; at < length; at += 2 * dash) {
      const double until = std::min(length, at + dash);
      dashes.push_back(
          {{from.x + (to.x - from.x) * at / length, from.y + (to.y - from.y) * at / length},
           {from.x + (to.x - from.x) * until / length, from.y + (to.y - from.y) * until / length}});
    }
  }

  void Spot(Ink ink, const LatLon& position, double radius, int points = kSpotPoints) {
    Fill(ink, {Circle(projection_.Project(UnitVector(position)), radius * font_, points)});
  }

  struct Box {
    double left, top, right, bottom;
    bool Meets(const Box& other, double gap) const {
      return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
             other.top < bottom + gap;
    }
  };

  static double LabelWidth(std::string_view label, double size) {
    double width = 0;
    for (const char c : label) {
      width += c == 'I' || c == 'J'   ? kNarrowCapital
               : c == 'M' || c == 'W' ? kWideCapital
               : c >= '0' && c <= '9' ? kDigit
                                      : kCapital;
    }
    return width * size;
  }

  // The stations' labels (their locators), each beside its mark on the side away from the other
  // station, or on the near side where the picture has no room there; inside the picture above
  // the caption, and clear of each other: the far station's moved up or down where they meet.
  void Labels() {
    const double gap = kLabelGap * font_;
    const double bottom = picture_.height - CaptionHeight(font_, content_.caption.size());
    std::vector<const MapMark*> marks = {&*content_.centre};
    if (content_.target) marks.push_back(&*content_.target);
    std::vector<Point> at;
    for (const MapMark* mark : marks) at.push_back(projection_.Project(UnitVector(mark->position)));
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const double width = LabelWidth(marks[i]->label, font_);
      const double height = (kLabelAscent + kLabelDescent) * font_;
      const double offset = kMarkLabelOffset * font_;
      // Away from the other station; the centre's right and above, the far one's left and below
      // where the two are one point.
      bool right = i == 0, above = i == 0;
      if (marks.size() == 2 && (at[0].x != at[1].x || at[0].y != at[1].y)) {
        right = at[i].x >= at[1 - i].x;
        above = at[i].y <= at[1 - i].y;
      }
      const auto leftOf = [&](bool toRight) {
        return toRight ? at[i].x + offset : at[i].x - offset - width;
      };
      const auto topOf = [&](bool up) { return up ? at[i].y - offset - height : at[i].y + offset; };
      if (leftOf(right) < gap || leftOf(right) + width > picture_.width - gap) right = !right;
      if (topOf(above) < gap || topOf(above) + height > bottom - gap) above = !above;
      const double left = std::clamp(leftOf(right), gap, picture_.width - gap - width);
      const double top = std::clamp(topOf(above), gap, bottom - gap - height);
      boxes.push_back({left, top, left + width, top + height});
    }
    if (boxes.size() == 2 && boxes[1].Meets(boxes[0], gap)) {
      // Below the centre's label, or above it where there is no room below.
      const double height = boxes[1].bottom - boxes[1].top;
      double top = boxes[0].bottom + gap;
      if (boxes[1].top < boxes[0].top || top + height > bottom - gap) {
        top = boxes[0].top - gap - height;
        if (top < gap) top = boxes[0].bottom + gap;
      }
      boxes[1].top = top;
      boxes[1].bottom = top + height;
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const bool toLeft = boxes[i].right <= at[i].x;
      picture_.texts.push_back(
          {{toLeft ? boxes[i].right : boxes[i].left, boxes[i].top + kLabelAscent * font_},
           toLeft ? Anchor::kEnd : Anchor::kStart,
           font_,
           true,
           marks[i]->label});
    }
  }

  void Caption() {
    const double top = picture_.height - CaptionHeight(font_, content_.caption.size());
    for (std::size_t i = 0; i < content_.caption.size(); ++i) {
      picture_.texts.push_back({{picture_.width / 2.0, top + (i + 1) * kLineHeight * font_},
                                Anchor::kMiddle,
                                font_,
                                false,
                                content_.caption[i]});
    }
  }

  const MapContent& content_;
  double font_;
  Projection projection_;
  Picture picture_;
  std::size_t landShape_ = 0;  // the land's shape, which the night paints again
};

}  // namespace

Picture DrawMap(const MapContent& content, int width, int height, double scale) {
  return MapPainter(content, width, height, scale).Paint();
}

Picture DrawMapOfWidth(const MapContent& content, int width, double scale) {
  return DrawMap(content, width, HeightFor(width, content.caption.size(), scale), scale);
}

double ScaleForSmallestText(double pixels) { return pixels / (kRingLabelSize * kSmallestFont); }

Projection MapProjection(const LatLon& centre, int width, std::size_t captionLines) {
  const int height = HeightFor(width, captionLines, 1);
  return ProjectionFor(centre, captionLines, width, height, FontSize(width, height));
}

double ContactDotWidth(int width) {
  return 2 * kContactRadius * FontSize(width, width);  // such a picture is taller than wide
}

}  // namespace orvalgrid
