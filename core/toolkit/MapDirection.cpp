/*
 * Picks the grid direction from the vector's longer axis, then from that axis's sign.
 */
#include "core/toolkit/MapDirection.h"

#include <cmath>

namespace LGF {

MapDirection::Id MapDirection::ToDirection(platform::Vector2 angle)
{
    if (std::fabs(angle.x) >= std::fabs(angle.y)) return angle.x >= 0.0f ? EAST : WEST;
    return angle.y >= 0.0f ? NORTH : SOUTH;
}

} // namespace LGF
