/*
 * Converts, blends, limits and measures vectors, either by passing components to the scalar
 * helpers of ExtensionsFloat or by scaling along the vector's length. Results are returned as new
 * values and no state is kept, so calls need no particular order. Angles are degrees throughout.
 */
#include "core/toolkit/ExtensionsVector.h"

#include "core/toolkit/ExtensionsFloat.h"

#include <cmath>

namespace LGF {

using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;

Vector2Int ExtensionsVector::RoundUpToInt(Vector2 value)
{
    return {ExtensionsFloat::RoundUpToInt(value.x), ExtensionsFloat::RoundUpToInt(value.y)};
}

float ExtensionsVector::ToDegrees(Vector2 value)
{
    return std::atan2(value.y, value.x) * ExtensionsFloat::RAD_TO_DEG;
}

float ExtensionsVector::ToDegrees2D(Vector3 value) { return ToDegrees({value.x, value.y}); }

platform::Quaternion ExtensionsVector::ToZRotatedQuaternion(Vector2 value, float angleOffset)
{
    // The offset is added in degrees after the conversion, for art that does not point along +x:
    // (0, 1) gives 90, and an offset of -90 brings that to 0.
    return ExtensionsFloat::AngleToQuaternion(ToDegrees(value) + angleOffset);
}

platform::Quaternion ExtensionsVector::ToQuaternionFromEuler(Vector3 value)
{
    return platform::Quaternion::Euler(value);
}

Vector2 ExtensionsVector::Lerp(Vector2 value, Vector2 target, float progress)
{
    return {ExtensionsFloat::Lerp(value.x, target.x, progress), ExtensionsFloat::Lerp(value.y, target.y, progress)};
}

Vector2 ExtensionsVector::LerpHalfCos(Vector2 value, Vector2 target, float progress)
{
    return Lerp(value, target, ExtensionsFloat::CosMap(progress));
}

Vector3 ExtensionsVector::LerpHalfCos(Vector3 value, Vector3 target, float progress)
{
    // The eased progress is computed once and shared by the three axes, which keeps the path a
    // straight line and changes only the pace along it.
    const float t = ExtensionsFloat::CosMap(progress);
    return {ExtensionsFloat::Lerp(value.x, target.x, t), ExtensionsFloat::Lerp(value.y, target.y, t),
            ExtensionsFloat::Lerp(value.z, target.z, t)};
}

Vector2 ExtensionsVector::MoveDistanceToward(Vector2 value, Vector2 target, float distance)
{
    const Vector2 difference = target - value;
    const float length = difference.Magnitude();
    // Without this exit, equal points would divide by zero below and return NaN.
    if (length == 0.0f) return value;
    // From (0, 0) toward (3, 4) the length is 5, so a distance of 10 scales the difference by 2
    // and lands on (6, 8), past the target. A negative distance moves away from it.
    return value + difference * (distance / length);
}

Vector2Int ExtensionsVector::Mult(Vector2Int value, float mult)
{
    return {ExtensionsFloat::ToInt(static_cast<float>(value.x) * mult),
            ExtensionsFloat::ToInt(static_cast<float>(value.y) * mult)};
}

bool ExtensionsVector::IsInRange(Vector2 value, Vector2 other, float radius)
{
    // Comparing squares avoids a square root. Because radius is squared, its sign has no effect.
    return DistanceToSquared(value, other) < radius * radius;
}

bool ExtensionsVector::IsInRange(Vector3 value, Vector3 other, float radiusSq)
{
    return (other - value).SqrMagnitude() < radiusSq;
}

bool ExtensionsVector::IsValid(Vector2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

Vector2 ExtensionsVector::Clamp(Vector2 value, float mag)
{
    const float length = value.Magnitude();
    return length > mag ? value * (mag / length) : value;
}

Vector3 ExtensionsVector::Clamp(Vector3 value, float mag)
{
    const float length = value.Magnitude();
    return length > mag ? value * (mag / length) : value;
}

Vector2 ExtensionsVector::Clamp(Vector2 value, const platform::Rect& area)
{
    // Each axis is limited separately, so a point outside moves to the nearest point of the area
    // and its direction from the centre may change.
    return {ExtensionsFloat::Clamp(value.x, area.xMin(), area.xMax()),
            ExtensionsFloat::Clamp(value.y, area.yMin(), area.yMax())};
}

Vector3 ExtensionsVector::Clamp(Vector3 value, const platform::Bounds& bound)
{
    const Vector3 mn = bound.Min(), mx = bound.Max();
    return {ExtensionsFloat::Clamp(value.x, mn.x, mx.x), ExtensionsFloat::Clamp(value.y, mn.y, mx.y),
            ExtensionsFloat::Clamp(value.z, mn.z, mx.z)};
}

Vector2 ExtensionsVector::NearestPointOnLine(Vector2 value, Vector2 linePnt, Vector2 lineDirNormalised)
{
    // Projects onto the endless line, not a segment. For a line through (0, 0) along (1, 0), the
    // value (3, 4) has dot product 3 and gives (3, 0).
    return linePnt + lineDirNormalised * Dot(value - linePnt, lineDirNormalised);
}

Vector2 ExtensionsVector::DampToTarget(Vector2 value, Vector2 target, float smoothing, float dt)
{
    // Smoothing is the share of the gap left after a dt of 1/60. With 0.9 that step closes 10
    // percent, and a dt of 1/30 closes 1 - 0.81 = 19 percent, the same as two smaller steps.
    const float f = 1.0f - std::pow(smoothing, 60.0f * dt);
    return value + (target - value) * f;
}

Vector3 ExtensionsVector::DampToTarget(Vector3 value, Vector3 target, float smoothing, float dt)
{
    return value + (target - value) * ExtensionsFloat::DampFactor(smoothing, dt);
}

Vector3 ExtensionsVector::DampToTargetInverse(Vector3 value, Vector3 target, float smoothing, float dt)
{
    const float f = ExtensionsFloat::Clamp(std::pow(smoothing, 60.0f * dt), 0.0f, 1.0f);
    return value + (target - value) * f;
}

Vector3 ExtensionsVector::DampToZero(Vector3 value, float smoothing, float dt)
{
    // Scales straight by the share that remains: smoothing 0.5 halves the value at a dt of 1/60
    // and quarters it at 1/30.
    return value * std::pow(smoothing, 60.0f * dt);
}

} // namespace LGF
