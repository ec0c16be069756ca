#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"

#include <array>

namespace LGF {

// Four grid directions counter-clockwise from east. Ids must be valid (0 to TOTAL - 1).
class MapDirection {
public:
    enum Id : int { EAST = 0, NORTH = 1, WEST = 2, SOUTH = 3, TOTAL = 4 };
    enum class Bits : int { NONE = 0, EAST = 1, NORTH = 2, WEST = 4, SOUTH = 8 };

    static constexpr std::array<platform::Vector2, TOTAL> Vectors{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    static constexpr std::array<platform::Vector2Int, TOTAL> VectorInts{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

    static platform::Vector2 GetVector(int dir) { return Vectors[static_cast<std::size_t>(dir)]; }
    static platform::Vector2 ToVector(int dir) { return Vectors[static_cast<std::size_t>(dir)]; }
    static platform::Vector2Int ToVectorInt(int dir) { return VectorInts[static_cast<std::size_t>(dir)]; }
    static int ToBits(int ii) { return static_cast<int>(1u << (static_cast<unsigned>(ii) & 31u)); }
    static int AddBit(int me, int ii) { return me | ToBits(ii); }
    static bool IsHorizontal(int dir) { return dir == EAST || dir == WEST; }
    static bool IsVertical(int dir) { return dir == NORTH || dir == SOUTH; }
    static Id Opposite(int dir) { return static_cast<Id>((dir + 2) % 4); }
    // A quarter turn counter-clockwise.
    static Id Perpendicular(int dir) { return static_cast<Id>((dir + 1) % 4); }
    // Ties go to the horizontal; the zero vector gives EAST.
    static Id ToDirection(platform::Vector2 angle);
};

} // namespace LGF
