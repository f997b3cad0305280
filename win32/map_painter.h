// A map picture painted with GDI.
#pragma once

#include <windows.h>

#include "map/picture.h"

namespace orvalgrid {

void PaintPicture(HDC dc, const Picture& picture);

}  // namespace orvalgrid
