/*
 * Turns a Picture into GDI calls on the device context it is given. The shapes come first, in the
 * picture's order, so later ones cover earlier ones, and the texts go on top. The night paths also
 * become a clip region for the shapes marked to stay inside them. Pens, brushes and fonts are made
 * for one use and swapped out of the context before they are deleted, since GDI objects must not
 * be deleted while selected.
 */
#include "win32/map_painter.h"

#include <cmath>
#include <vector>

#include "win32/wide_text.h"

namespace orvalgrid {
namespace {

// A COLORREF keeps red in its lowest byte, the reverse of the order unpacked here: 0x102030
// becomes 0x302010.
COLORREF ColourOf(Ink ink) {
  const std::uint32_t rgb = Colour(ink);
  return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// The paths as GDI takes them: all points in one array, and each path's count.
struct GdiPaths {
  std::vector<POINT> points;
  std::vector<INT> counts;
};

POINT ToGdi(const Point& p) {
  return {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
}

GdiPaths ToGdi(const std::vector<Polyline>& paths) {
  GdiPaths gdi;
  for (const Polyline& path : paths) {
    // GDI's polygon calls fail as a whole if one polygon has fewer than two points, so a shorter
    // path is left out and the others still appear.
    if (path.size() < 2) continue;
    for (const Point& p : path) gdi.points.push_back(ToGdi(p));
    gdi.counts.push_back(static_cast<INT>(path.size()));
  }
  return gdi;
}

// All paths go into one call, so under the ALTERNATE mode set by PaintPicture a path lying within
// another cuts a hole in it. The null pen adds no outline.
void Fill(HDC dc, const GdiPaths& gdi, Ink ink) {
  if (gdi.counts.empty()) return;
  const HBRUSH brush = CreateSolidBrush(ColourOf(ink));
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  PolyPolygon(dc, gdi.points.data(), gdi.counts.data(), static_cast<int>(gdi.counts.size()));
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void Stroke(HDC dc, const std::vector<Polyline>& paths, Ink ink, double width) {
  const LOGBRUSH colour{BS_SOLID, ColourOf(ink), 0};
  // A width of 0.3 rounds to 0 and is raised to 1.
  const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                std::max(1L, std::lround(width)), &colour, 0, nullptr);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  std::vector<POINT> points;
  for (const Polyline& path : paths) {
    points.clear();
    for (const Point& p : path) points.push_back(ToGdi(p));
    if (points.size() >= 2) ::Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Indexed by a text's anchor, so the order must match that enum's values.
constexpr UINT kAlignments[] = {TA_LEFT, TA_CENTER, TA_RIGHT};

}  // namespace

void PaintPicture(HDC dc, const Picture& picture) {
  SetPolyFillMode(dc, ALTERNATE);
  const GdiPaths night = ToGdi(picture.night);
  const HRGN nightRegion =
      night.counts.empty()
          ? nullptr
          : CreatePolyPolygonRgn(night.points.data(), night.counts.data(),
                                 static_cast<int>(night.counts.size()), ALTERNATE);
  for (const Shape& shape : picture.shapes) {
    // With no night there is nothing to show: selecting a null region would lift the clipping and
    // let the shape spread over the whole picture.
    if (shape.insideNight && nightRegion == nullptr) continue;
    if (shape.insideNight) SelectClipRgn(dc, nightRegion);
    if (shape.filled) {
      Fill(dc, ToGdi(shape.paths), shape.ink);
    } else {
      Stroke(dc, shape.paths, shape.ink, shape.width);
    }
    if (shape.insideNight) SelectClipRgn(dc, nullptr);
  }
  if (nightRegion != nullptr) DeleteObject(nightRegion);

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourOf(Ink::kText));
  for (const Text& text : picture.texts) {
    // The minus sign asks for the height of the characters, not of the line's cell.
    const HFONT font = CreateFontW(-std::max(1L, std::lround(text.size)), 0, 0, 0,
                                   text.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextAlign(dc, TA_BASELINE | kAlignments[static_cast<int>(text.anchor)]);
    const std::wstring shown = Widen(text.text);
    TextOutW(dc, static_cast<int>(std::lround(text.baseline.x)),
             static_cast<int>(std::lround(text.baseline.y)), shown.c_str(),
             static_cast<int>(shown.size()));
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
}

}  // namespace orvalgrid
