/*
 * Gathers stateless vector arithmetic: conversions between vector kinds, angles, interpolation,
 * distances, limits and time-based damping. One-line operations are defined here, while those that
 * need the scalar helpers or a guard live in the source file. Vectors are taken by value, so a
 * caller must use the returned result; the argument itself does not change. Several overloads
 * share a name but differ in the meaning of their last argument, so switching a call between 2D
 * and 3D needs a look at the units.
 */
#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"

namespace LGF {

// Helpers on 2D, 3D and integer vectors; overloads pick the vector kind.
class ExtensionsVector {
public:
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;
    using Vector2Int = platform::Vector2Int;
    using Vector3Int = platform::Vector3Int;

    // Applied to x and y independently.
    static Vector2Int RoundUpToInt(Vector2 value);
    static Vector2 ToVector2(Vector2Int value) { return static_cast<Vector2>(value); }
    // Drops z, so a trip through 2D and back loses depth unless the caller passes it to the
    // two-argument ToVector3.
    static Vector2 ToVector2(Vector3 value) { return {value.x, value.y}; }
    static Vector3 ToVector3(Vector2 value) { return {value.x, value.y, 0.0f}; }
    static Vector3 ToVector3(Vector2 value, float zVal) { return {value.x, value.y, zVal}; }
    // x, y and z become red, green and blue without clamping, and the colour is fully opaque.
    static platform::Color ToColour(Vector3 value) { return {value.x, value.y, value.z, 1.0f}; }

    // atan2(y, x) in degrees, in (-180, 180].
    static float ToDegrees(Vector2 value);
    // Looks at x and y only; z has no influence on the angle.
    static float ToDegrees2D(Vector3 value);
    // angleOffset is in degrees.
    static platform::Quaternion ToZRotatedQuaternion(Vector2 value, float angleOffset);
    static platform::Quaternion ToQuaternionFromEuler(Vector3 value);

    static Vector2 Lerp(Vector2 value, Vector2 target, float progress);
    // Remaps progress through a cosine curve first, then interpolates linearly with the result.
    static Vector2 LerpHalfCos(Vector2 value, Vector2 target, float progress);
    static Vector3 LerpHalfCos(Vector3 value, Vector3 target, float progress);
    // Does not stop at the target; a zero difference leaves value as it is.
    static Vector2 MoveDistanceToward(Vector2 value, Vector2 target, float distance);

    // Positive when the vectors point broadly the same way, zero when they are perpendicular and
    // negative when they oppose: (1, 2) and (3, 4) give 3 + 8 = 11.
    static float Dot(Vector2 value, Vector2 other) { return value.x * other.x + value.y * other.y; }
    // Component by component, unlike Dot, so the result is still a vector: (1, 2) and (3, 4) give
    // (3, 8).
    static Vector2 Mult(Vector2 value, Vector2 other) { return {value.x * other.x, value.y * other.y}; }
    static Vector3 Mult(Vector3 value, Vector3 other) { return {value.x * other.x, value.y * other.y, value.z * other.z}; }
    // Goes through float, so components beyond 2^24 may lose their lowest digits.
    static Vector2Int Mult(Vector2Int value, float mult);
    // Plain int arithmetic: the product must fit in an int, and one negative side makes it
    // negative. Volume follows the same rule.
    static int Area(Vector2Int value) { return value.x * value.y; }
    static int Volume(Vector3Int value) { return value.x * value.y * value.z; }

    static float DistanceTo(Vector2 value, Vector2 other) { return (other - value).Magnitude(); }
    static float DistanceTo(Vector3 value, Vector3 other) { return (other - value).Magnitude(); }
    // Saves the square root; compare it with a squared distance, so 25 stands for a distance of 5.
    static float DistanceToSquared(Vector2 value, Vector2 other) { return (other - value).SqrMagnitude(); }
    // Strict: a point exactly at the radius is out of range.
    static bool IsInRange(Vector2 value, Vector2 other, float radius);
    // The 3D form takes the radius already squared.
    static bool IsInRange(Vector3 value, Vector3 other, float radiusSq);
    // False as soon as one component is NaN or infinite.
    static bool IsValid(Vector2 value);

    // mag is a maximum length and should not be negative. Shorter vectors come back untouched.
    static Vector2 Clamp(Vector2 value, float mag);
    static Vector3 Clamp(Vector3 value, float mag);
    static Vector2 Clamp(Vector2 value, const platform::Rect& area);
    static Vector3 Clamp(Vector3 value, const platform::Bounds& bound);

    // The Add and Set helpers change one component in the returned copy and carry the others over.
    static Vector2 AddX(Vector2 value, float addToX) { return {value.x + addToX, value.y}; }
    static Vector2 AddY(Vector2 value, float addToY) { return {value.x, value.y + addToY}; }
    static Vector3 AddX(Vector3 value, float addToX) { return {value.x + addToX, value.y, value.z}; }
    static Vector3 AddY(Vector3 value, float addToY) { return {value.x, value.y + addToY, value.z}; }
    static Vector3 AddZ(Vector3 value, float addToZ) { return {value.x, value.y, value.z + addToZ}; }
    static Vector3 SetX(Vector3 value, float x) { return {x, value.y, value.z}; }
    static Vector3 SetY(Vector3 value, float y) { return {value.x, y, value.z}; }
    static Vector3 SetZ(Vector3 value, float z) { return {value.x, value.y, z}; }

    // lineDirNormalised must be of unit length.
    static Vector2 NearestPointOnLine(Vector2 value, Vector2 linePnt, Vector2 lineDirNormalised);
    static Vector2 PerpendicularClockwise(Vector2 value) { return {-value.y, value.x}; }
    static Vector2 PerpendicularCounterClockwise(Vector2 value) { return {value.y, -value.x}; }

    // The 2D form leaves its factor unclamped, the 3D forms clamp it to [0, 1].
    static Vector2 DampToTarget(Vector2 value, Vector2 target, float smoothing, float dt);
    // Same purpose as the 2D form, with the factor taken from ExtensionsFloat::DampFactor.
    static Vector3 DampToTarget(Vector3 value, Vector3 target, float smoothing, float dt);
    static Vector3 DampToTargetInverse(Vector3 value, Vector3 target, float smoothing, float dt);
    // Needs no target: the vector shrinks along its own direction while smoothing lies between 0
    // and 1.
    static Vector3 DampToZero(Vector3 value, float smoothing, float dt);
};

} // namespace LGF
