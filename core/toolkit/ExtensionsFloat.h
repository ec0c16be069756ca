/*
 * Gathers float helpers for blending, clamping, range mapping, angles, damping and comparison,
 * with the shortest ones inline. The easing forms of Map and MapNormal do no blending themselves:
 * they work out or pass on a fraction and hand it, with the output bounds, to a callable taking
 * (from, to, fraction). That is the parameter order of Lerp and LerpHalfCos, so either can be
 * passed as the curve.
 */
#pragma once

#include "core/toolkit/ComparisonType.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <utility>

namespace LGF {

// Small numeric helpers on floats. Every member is pure except the random ones (shared
// generator, main thread) and Comparison's error log.
class ExtensionsFloat {
public:
    // Both factors are rounded to float, so an angle converted to radians and back can differ from
    // its start value in the last digits.
    static constexpr float DEG_TO_RAD = 0.017453292f;
    static constexpr float RAD_TO_DEG = 57.295776f;

    static float Lerp(float value, float target, float progress);
    static float CosMap(float progress);
    static float LerpHalfCos(float value, float target, float progress);

    // Float to int conversions saturate at the int range and give 0 for NaN.
    static int ToInt(float value);
    static int ToIntIgnoreError(float value);
    static int RoundToClosestInt(float value);
    static int RoundUpToInt(float value);
    static float RoundDownToDecimalPlace(float value, int decimalPlace);

    // Spreads one value over the components, as for a uniform scale; the asX, asY and asZ forms
    // set one axis and leave the others at 0.
    static platform::Vector3 ToVector3(float value) { return {value, value, value}; }
    static platform::Vector3 ToVector3asX(float value) { return {value, 0.0f, 0.0f}; }
    static platform::Vector3 ToVector3asY(float value) { return {0.0f, value, 0.0f}; }
    static platform::Vector3 ToVector3asZ(float value) { return {0.0f, 0.0f, value}; }
    static platform::Vector2 ToVector2(float value) { return {value, value}; }
    static platform::Vector2 ToVector2asX(float value) { return {value, 0.0f}; }
    static platform::Vector2 ToVector2asY(float value) { return {0.0f, value}; }

    static float Squared(float value) { return value * value; }
    static float ToPowerOf(float value, float power);
    static float ModWithNegative(float value, float mod);
    static float Abs(float value);
    static double Abs(double value);
    // Zero counts as positive, negative zero included, so the result can be used as a factor
    // without wiping out the other operand. NaN fails the test and gives -1.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static double Sign(double value) { return value >= 0.0 ? 1.0 : -1.0; }

    static void Clamp(float* value, float min, float max);
    static float Clamp(float value, float min, float max);
    // NaN fails the comparison and comes back unchanged, here and in ClampToCeiling.
    static float ClampToFloor(float value, float floor) { return value < floor ? floor : value; }
    static float ClampToCeiling(float value, float ceiling) { return value > ceiling ? ceiling : value; }
    // Both ends belong to the range, so 10 is inside 0 to 10. The bounds must be in order, as min
    // above max leaves nothing inside.
    static bool InsideRange(float value, float min, float max) { return min <= value && value <= max; }
    // The opposite of InsideRange except for NaN, where both return false, so negating one does
    // not fully replace the other.
    static bool OutsideRange(float value, float min, float max) { return value < min || value > max; }
    static float NormaliseFromRange(float value, float min, float max);
    static float MoveToward(float value, float target, float delta);

    // Clamped mapping; equal input bounds give the output minimum.
    static float Map(float value, float inputMin, float inputMax, float outPutMin, float outputMax);
    template <class EaseFunc>
    static float Map(float value, float inputMin, float inputMax, float outPutMin, float outputMax,
                     EaseFunc&& easeFunc)
    {
        // With Lerp as the curve, 5 taken from 0..10 onto 100..200 becomes Lerp(100, 200, 0.5).
        // The fraction is clamped before easing, but a curve that overshoots can still leave the
        // output range.
        return easeFunc(outPutMin, outputMax, MapFraction(value, inputMin, inputMax));
    }
    static float MapUnbounded(float value, float inputMin, float inputMax, float outPutMin, float outputMax);
    static float MapNormal(float value, float outPutMin, float outputMax);
    template <class EaseFunc>
    static float MapNormal(float value, float outPutMin, float outputMax, EaseFunc&& easeFunc)
    {
        // The value is used as the fraction itself and is not clamped here: 1.2 reaches the curve
        // as 1.2, so a caller that needs the output bounds kept must clamp first.
        return easeFunc(outPutMin, outputMax, value);
    }
    template <class EaseFunc>
    static float MapNormalEase(float value, EaseFunc&& easeFunc)
    {
        // The fixed bounds 0 and 1 make the curve return a reshaped fraction, ready to drive
        // another blend.
        return easeFunc(0.0f, 1.0f, value);
    }
    static int MapToInt(float value, float inputMin, float inputMax, int outPutMin, int outputMax);
    // The clamped fraction behind every Map form.
    static float MapFraction(float value, float inputMin, float inputMax);

    static float ToDegrees(float value) { return value * RAD_TO_DEG; }
    static float ToRadians(float value) { return value * DEG_TO_RAD; }
    static platform::Vector2 DegreesToVector(float value);
    static platform::Vector2 RadiansToVector(float value);
    static float SinOfDegrees(float value);
    static float CosOfDegrees(float value);
    static float SinOfDegreesPositive(float value);
    static platform::Quaternion AngleToQuaternion(float value);

    static float DegreesShortestArcTo(float value, float targetDegrees);
    static float DegreesTurnToward(float value, float targetDegrees, float turnAmount);
    static float DegreesLerpToward(float value, float targetDegrees, float lerpFactor);
    static float DegreesDampToward(float value, float targetDegrees, float lerpFactor, float dt);

    // smoothing: the fraction of the remaining difference that survives 1/60 s.
    static float DampToTarget(float value, float target, float smoothing, float dt);
    static float DampToTargetInverse(float value, float target, float smoothing, float dt);
    static float DampToZero(float value, float smoothing, float dt);
    static float DampFactor(float smoothing, float dt);

    // Into [min, max) (bounds in either order); non-finite values give the lower bound.
    static float Wrap(float value, float min, float max);

    static bool FractionChance(float value);
    static float PlusRandomAmount(float value, float range);
    static float PlusMinusRandomAmount(float value, float range);

    static bool Comparison(float value, float other, ComparisonType comp);
};

} // namespace LGF
