#pragma once

#include <tuple>

namespace platform {

class Canvas;

// Where a canvas draws among the others; a greater key draws later (on top) and is hit first.
// Overlays come last, then cameras by depth, sorting layer, order in layer and creation.
using CanvasOrderKey = std::tuple<int, float, int, int, unsigned long long>;

CanvasOrderKey CanvasOrderOf(Canvas& canvas);

} // namespace platform
