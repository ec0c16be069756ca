#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"

#include <cmath>

namespace platform {

// The xy part of a transform: p' = M p + t. Colliders are built through it so rotation,
// offsets and non-uniform scale of child objects all end up in the body's frame.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static Affine2D FromMatrix(const Matrix4x4& m)
    {
        return {m.At(0, 0), m.At(0, 1), m.At(1, 0), m.At(1, 1), m.At(0, 3), m.At(1, 3)};
    }
    static Affine2D Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d); }
    // Mirrored frames reverse polygon winding.
    bool Mirrors() const { return a * d - b * c < 0.0f; }
    bool operator==(const Affine2D&) const = default;
};

} // namespace platform
