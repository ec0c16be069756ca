/*
 * Stores a corner and a size, and derives the other corner, the centre and the containment test
 * from them.
 */
#pragma once

#include "platform/math/Vector2.h"

namespace platform {

// Axis-aligned rectangle from its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // The maximum edges are excluded, so adjoining rectangles never both claim a point; a zero
    // width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Does not reorder the corners: swapped ones give a negative size.
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace platform
