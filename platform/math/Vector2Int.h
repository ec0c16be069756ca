/*
 * Integer pair with exact arithmetic and equality, convertible to the float vector on request.
 */
#pragma once

#include "platform/math/Vector2.h"

namespace platform {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Explicit because float holds every integer exactly only up to 16777216; larger values may be
    // rounded.
    constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

} // namespace platform
