/*
 * Integer triple with exact arithmetic and equality, convertible to the float vector on request.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace platform {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
    // Must be asked for by a cast, since coordinates beyond 16777216 in magnitude may lose their
    // lowest digits.
    constexpr explicit operator Vector3() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
};

} // namespace platform
