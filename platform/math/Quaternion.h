/*
 * Builds rotations from an axis or Euler angles, combines them, applies them to vectors and
 * converts them back to degrees. In a product the right-hand rotation acts first, which is how
 * Euler gets its order. Rotating a vector and Inverse both rely on unit length, which nothing here
 * restores after repeated products.
 */
#pragma once

#include "platform/math/Vector3.h"

#include <cmath>
#include <numbers>

namespace platform {

// Rotation as a unit quaternion; Euler angles are degrees applied z, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis)
    {
        Vector3 n = axis.Normalized();
        // Dividing by 360 converts to radians and halves at once: 90 degrees gives pi/4.
        float half = degrees * std::numbers::pi_v<float> / 360.0f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(Vector3 degrees)
    {
        return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right())
             * AngleAxis(degrees.z, Vector3::Forward());
    }

    Quaternion operator*(const Quaternion& q) const
    {
        return {w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w,
                w * q.w - x * q.x - y * q.y - z * q.z};
    }

    Vector3 operator*(Vector3 v) const
    {
        Vector3 u{x, y, z};
        // Gives the same result as q * v * inverse(q) with two cross products.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Vector3 EulerAngles() const
    {
        constexpr float toDeg = 180.0f / std::numbers::pi_v<float>;
        float sinX = 2.0f * (w * x - y * z);
        // Rounding can push the sine slightly past 1, where asin would return NaN.
        float ex = std::fabs(sinX) >= 1.0f ? std::copysign(90.0f, sinX) : std::asin(sinX) * toDeg;
        float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * toDeg;
        float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * toDeg;
        // Maps negative angles into the positive turn, so -90 becomes 270.
        auto wrap = [](float a) { return a < 0.0f ? a + 360.0f : a; };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    // Compares components exactly; q and -q are the same rotation but compare unequal.
    bool operator==(const Quaternion&) const = default;
};

} // namespace platform
