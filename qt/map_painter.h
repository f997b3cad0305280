// A map picture painted with QPainter.
#pragma once

#include <QPainter>

#include "map/picture.h"

namespace orvalgrid {

void PaintPicture(QPainter& painter, const Picture& picture);

}  // namespace orvalgrid
