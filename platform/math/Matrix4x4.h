/*
 * Builds 4x4 transforms and applies them to column vectors. TRS puts the scaled, rotated axes in
 * the first three columns and the translation in the fourth. MultiplyPoint and MultiplyVector
 * extend a Vector3 with a fourth component and go through the Vector4 product. In a * b the
 * right-hand matrix acts first.
 */
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <array>

namespace platform {

// Column-major 4x4 matrix: m[column * 4 + row].
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }

    // Both indices must lie in 0 to 3; At(1, 3) is m[13], the y translation.
    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s)
    {
        Matrix4x4 out;
        // Scaling happens before rotation, so the scale follows the object's own axes.
        Vector3 cx = r * Vector3{s.x, 0, 0};
        Vector3 cy = r * Vector3{0, s.y, 0};
        Vector3 cz = r * Vector3{0, 0, s.z};
        out.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
        return out;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const
    {
        Matrix4x4 out;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
                out.At(row, col) = sum;
            }
        return out;
    }

    Vector4 operator*(Vector4 v) const
    {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
                At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
                At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
    }

    Vector3 MultiplyPoint(Vector3 p) const
    {
        Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
        // Divides only for a projective result: (2, 4, 6, 2) becomes (1, 2, 3). With w = 0 the
        // components are returned undivided.
        return r.w != 0.0f && r.w != 1.0f ? Vector3{r.x / r.w, r.y / r.w, r.z / r.w} : Vector3{r.x, r.y, r.z};
    }
    Vector3 MultiplyVector(Vector3 v) const
    {
        // A w of 0 cancels the translation column.
        Vector4 r = *this * Vector4{v.x, v.y, v.z, 0.0f};
        return {r.x, r.y, r.z};
    }
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

} // namespace platform
