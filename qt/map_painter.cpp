/*
 * Turns a Picture into QPainter calls. The shapes come first, in their stored order, so that a
 * later one covers an earlier one; the texts come last, on top of them.
 */
#include "qt/map_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

namespace orvalgrid {
namespace {

QColor ColourOf(Ink ink) { return QColor(static_cast<QRgb>(Colour(ink))); }

QPainterPath PathOf(const std::vector<Polyline>& paths, bool closed) {
  QPainterPath path;
  // With odd-even filling an outline inside another cuts a hole, whichever way round its points
  // run.
  path.setFillRule(Qt::OddEvenFill);
  for (const Polyline& line : paths) {
    if (line.empty()) continue;
    path.moveTo(line[0].x, line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) path.lineTo(line[i].x, line[i].y);
    if (closed) path.closeSubpath();
  }
  return path;
}

}  // namespace

void PaintPicture(QPainter& painter, const Picture& picture) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath night = PathOf(picture.night, true);
  for (const Shape& shape : picture.shapes) {
    // Saved and restored around each shape, so that the night's clip does not reach the next shape
    // or the texts.
    painter.save();
    if (shape.insideNight) painter.setClipPath(night);
    const QPainterPath path = PathOf(shape.paths, shape.filled);
    if (shape.filled) {
      painter.fillPath(path, ColourOf(shape.ink));
    } else {
      painter.strokePath(
          path, QPen(ColourOf(shape.ink), shape.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.restore();
  }
  painter.setPen(ColourOf(Ink::kText));
  for (const Text& text : picture.texts) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Qt accepts only pixel sizes above zero, so a size of 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, qRound(text.size)));
    font.setBold(text.bold);
    painter.setFont(font);
    const QString shown = QString::fromLatin1(text.text.data(), text.text.size());
    const double width = QFontMetricsF(font).horizontalAdvance(shown);
    // drawText starts at the left end of the baseline. A text 30 wide anchored at x = 100
    // therefore starts at 100, 85 or 70 for start, middle or end.
    const double shift = text.anchor == Anchor::kStart    ? 0
                         : text.anchor == Anchor::kMiddle ? width / 2
                                                          : width;
    painter.drawText(QPointF(text.baseline.x - shift, text.baseline.y), shown);
  }
}

}  // namespace orvalgrid
