/*
 * Maps eight direction ids to unit grid steps through constant tables indexed by the id.
 */
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"

#include <array>

namespace LGF {

// Eight grid directions counter-clockwise from east; diagonals are not normalised.
class MapDirection8 {
public:
    // Ids advance by 45 degrees, so even ones lie on an axis and odd ones are diagonal. Both
    // tables below rely on this order.
    enum Id : int { EAST = 0, NE = 1, NORTH = 2, NW = 3, WEST = 4, SW = 5, SOUTH = 6, SE = 7, TOTAL = 8 };

    static constexpr std::array<platform::Vector2, TOTAL> Vectors{
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    static constexpr std::array<platform::Vector2Int, TOTAL> VectorInts{
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

    // The index is not checked: dir must be 0 to 7, and TOTAL is not a direction.
    static platform::Vector2 GetVector(int dir) { return Vectors[static_cast<std::size_t>(dir)]; }
    static platform::Vector2 ToVector(int dir) { return Vectors[static_cast<std::size_t>(dir)]; }
    static platform::Vector2Int ToVectorInt(int dir) { return VectorInts[static_cast<std::size_t>(dir)]; }
    // Diagonals are neither horizontal nor vertical.
    static bool IsHorizontal(int dir) { return dir == EAST || dir == WEST; }
    static bool IsVertical(int dir) { return dir == NORTH || dir == SOUTH; }
};

} // namespace LGF
