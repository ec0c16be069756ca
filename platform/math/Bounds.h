/*
 * Keeps a box as centre and half size and derives its corners on demand, so growing it means
 * taking both corners, widening them and converting back.
 */
#pragma once

#include "platform/math/Vector3.h"

#include <algorithm>

namespace platform {

// Axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max)
    {
        // The centre is derived from the new extents, so they are set first: min 2 and max 6 give
        // extents 2, then centre 4.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    void Encapsulate(Vector3 p)
    {
        Vector3 mn = Min(), mx = Max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    constexpr bool Contains(Vector3 p) const
    {
        Vector3 mn = Min(), mx = Max();
        // Points on a face count as inside.
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    constexpr bool Intersects(const Bounds& o) const
    {
        Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        // Boxes must overlap on all three axes, and touching is enough: 0 to 2 meets 2 to 4.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace platform
