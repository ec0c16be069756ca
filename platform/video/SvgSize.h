#pragma once

#include "platform/math/Vector2Int.h"

#include <optional>
#include <string_view>

namespace platform {

// The size an SVG gives itself on its root element, when it states both width and height as
// whole pixels ("64" or "64px"). None for anything else (other units, a view box alone, no root
// element): the art must then be rasterised to learn its size.
std::optional<Vector2Int> ReadSvgPixelSize(std::string_view text);

} // namespace platform
