/*
 * Provides the scalar arithmetic behind interpolation, rounding, range mapping, angles, damping
 * and wrapping. Most methods are built from a few others: Clamp limits, ToInt makes every
 * float-to-int conversion here, MapFraction serves the bounded maps, and DegreesShortestArcTo
 * gives the turning methods their signed arc. Degenerate ranges are answered before any division
 * by their width. Only the chance and random-amount methods touch outside state, as each call
 * takes a draw from platform::Random.
 */
#include "core/toolkit/ExtensionsFloat.h"

#include "core/toolkit/UtilAngles.h"
#include "platform/random/Random.h"

#include <climits>
#include <cmath>

namespace LGF {
namespace {

constexpr float PI = 3.14159265358979f;
// Past this many periods Wrap stops stepping and divides instead, so it always ends.
constexpr int WRAP_STEP_LIMIT = 64;

} // namespace

// Progress is not limited, so 1.5 between 0 and 10 gives 15.
float ExtensionsFloat::Lerp(float value, float target, float progress)
{
    return value + (target - value) * progress;
}

// Half a cosine wave turns progress 0, 0.5 and 1 into 0, 0.5 and 1, flat at both ends. Outside 0
// to 1 the curve turns back: 2 gives 0 again.
float ExtensionsFloat::CosMap(float progress)
{
    return (std::cos(PI + PI * progress) + 1.0f) * 0.5f;
}

float ExtensionsFloat::LerpHalfCos(float value, float target, float progress)
{
    return Lerp(value, target, CosMap(progress));
}

int ExtensionsFloat::ToInt(float value)
{
    // Converting NaN or an out-of-range float to int is undefined in C++, so these cases are
    // settled first. INT_MAX has no exact float, so the upper test uses the next power of two.
    // What remains is truncated towards zero.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

int ExtensionsFloat::ToIntIgnoreError(float value) { return RoundToClosestInt(value); }

int ExtensionsFloat::RoundToClosestInt(float value)
{
    if (value == 0.0f) return 0;
    return ToInt(value + Sign(value) * 0.5f);
}

int ExtensionsFloat::RoundUpToInt(float value) { return ToInt(std::ceil(value)); }

float ExtensionsFloat::RoundDownToDecimalPlace(float value, int decimalPlace)
{
    const float p = std::pow(10.0f, static_cast<float>(decimalPlace));
    // Truncation goes towards zero, so negatives move up: -1.29 to one place gives -1.2. A
    // negative decimalPlace works on tens and above: 47 at -1 gives about 40.
    return std::trunc(p * value) / p;
}

float ExtensionsFloat::ToPowerOf(float value, float power) { return std::pow(value, power); }

float ExtensionsFloat::ModWithNegative(float value, float mod)
{
    // The result keeps the sign of value: -7 with mod 3 gives -1, not 2.
    return Sign(value) * std::fmod(std::fabs(value), mod);
}

float ExtensionsFloat::Abs(float value) { return std::fabs(value); }
double ExtensionsFloat::Abs(double value) { return std::fabs(value); }

void ExtensionsFloat::Clamp(float* value, float min, float max) { *value = Clamp(*value, min, max); }

// NaN fails both comparisons and comes back unchanged. min must not exceed max.
float ExtensionsFloat::Clamp(float value, float min, float max)
{
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

float ExtensionsFloat::NormaliseFromRange(float value, float min, float max)
{
    if (max == min) return 0.0f;
    return (Clamp(value, min, max) - min) / (max - min);
}

float ExtensionsFloat::MoveToward(float value, float target, float delta)
{
    // Limiting the step to the remaining gap prevents overshoot: from 2 with delta 3, target 10
    // gives 5 and target 4 gives 4. delta must not be negative.
    return value + Clamp(target - value, -delta, delta);
}

float ExtensionsFloat::MapFraction(float value, float inputMin, float inputMax)
{
    // A range of zero width gives 0 instead of a division by zero. inputMin must be the lower end,
    // as the limits below rely on it.
    if (inputMax == inputMin) return 0.0f;
    float limited = value;
    if (value > inputMax) limited = inputMax;
    else if (value < inputMin) limited = inputMin;
    return (limited - inputMin) / (inputMax - inputMin);
}

float ExtensionsFloat::Map(float value, float inputMin, float inputMax, float outPutMin, float outputMax)
{
    // The output range may run downwards: 2.5 in 0 to 10, mapped onto 100 to 0, gives 75.
    return outPutMin + (outputMax - outPutMin) * MapFraction(value, inputMin, inputMax);
}

float ExtensionsFloat::MapUnbounded(float value, float inputMin, float inputMax, float outPutMin,
                                    float outputMax)
{
    if (inputMax == inputMin) return outPutMin;
    return outPutMin + (value - inputMin) / (inputMax - inputMin) * (outputMax - outPutMin);
}

float ExtensionsFloat::MapNormal(float value, float outPutMin, float outputMax)
{
    return outPutMin + (outputMax - outPutMin) * value;
}

int ExtensionsFloat::MapToInt(float value, float inputMin, float inputMax, int outPutMin, int outputMax)
{
    const float t = MapFraction(value, inputMin, inputMax);
    const auto lo = static_cast<float>(outPutMin);
    // The fraction is cut off, not rounded, so for positive outputs the top number needs the very
    // end of the input: 9.9 in 0 to 10, mapped onto 0 to 5, gives 4.95 and then 4.
    return ToInt(lo + t * (static_cast<float>(outputMax) - lo));
}

platform::Vector2 ExtensionsFloat::DegreesToVector(float value) { return UtilAngles::AngleVector(value); }
platform::Vector2 ExtensionsFloat::RadiansToVector(float value) { return UtilAngles::AngleRadiansVector(value); }
float ExtensionsFloat::SinOfDegrees(float value) { return std::sin(value * DEG_TO_RAD); }
float ExtensionsFloat::CosOfDegrees(float value) { return std::cos(value * DEG_TO_RAD); }
float ExtensionsFloat::SinOfDegreesPositive(float value) { return 0.5f + 0.5f * SinOfDegrees(value); }

platform::Quaternion ExtensionsFloat::AngleToQuaternion(float value)
{
    return platform::Quaternion::AngleAxis(value, platform::Vector3::Forward());
}

float ExtensionsFloat::DegreesShortestArcTo(float value, float targetDegrees)
{
    // From 350 to 10 the difference is -340, which becomes +20. From -350 to 350 it is 700, which
    // takes both corrections: 340, then -20.
    const float a = std::fmod(value, 360.0f);
    float b = std::fmod(targetDegrees, 360.0f) - a;
    // Values of opposite sign can differ by up to 720 after the remainders, so a second
    // correction may be needed for the arc to be the short one.
    if (b > 180.0f) b -= 360.0f;
    else if (b < -180.0f) b += 360.0f;
    if (b > 180.0f) b -= 360.0f;
    else if (b < -180.0f) b += 360.0f;
    return b;
}

float ExtensionsFloat::DegreesTurnToward(float value, float targetDegrees, float turnAmount)
{
    const float arc = DegreesShortestArcTo(value, targetDegrees);
    // A target within reach is returned exactly as given, which stops jitter around it but may
    // change the number by a whole turn: 359 towards 1 by 5 gives 1. Otherwise the result is not
    // wrapped.
    if (std::fabs(arc) < turnAmount) return targetDegrees;
    return value + Sign(arc) * turnAmount;
}

float ExtensionsFloat::DegreesLerpToward(float value, float targetDegrees, float lerpFactor)
{
    return value + DegreesShortestArcTo(value, targetDegrees) * lerpFactor;
}

float ExtensionsFloat::DegreesDampToward(float value, float targetDegrees, float lerpFactor, float dt)
{
    // The target is first restated as the equal angle nearest to value, so damping takes the short
    // way round: 350 towards 10 aims for 370.
    return DampToTarget(value, value + DegreesShortestArcTo(value, targetDegrees), lerpFactor, dt);
}

float ExtensionsFloat::DampFactor(float smoothing, float dt)
{
    // smoothing is the share of the gap left after a dt of 1/60. With 0.9, that step closes 0.1 of
    // the gap and a dt of 1/30 closes 0.19, the same as two short steps, so the motion doesn't
    // depend on the step size.
    return Clamp(1.0f - std::pow(smoothing, 60.0f * dt), 0.0f, 1.0f);
}

float ExtensionsFloat::DampToTarget(float value, float target, float smoothing, float dt)
{
    return value + (target - value) * DampFactor(smoothing, dt);
}

float ExtensionsFloat::DampToTargetInverse(float value, float target, float smoothing, float dt)
{
    return value + (target - value) * Clamp(std::pow(smoothing, 60.0f * dt), 0.0f, 1.0f);
}

float ExtensionsFloat::DampToZero(float value, float smoothing, float dt)
{
    return value * std::pow(smoothing, 60.0f * dt);
}

float ExtensionsFloat::Wrap(float value, float min, float max)
{
    // Equal ends leave no period to wrap by. Ends given in reverse are swapped below, and the
    // upper end is excluded: in 0 to 360, 370 gives 10, -90 gives 270 and 360 gives 0.
    if (min == max) return min;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    const float period = hi - lo;
    // NaN and infinity have no place within a period, so they give the lower end. Without this,
    // NaN would run through to the result.
    if (!std::isfinite(value)) return lo;
    if (!std::isfinite(period)) return (value >= lo && value < hi) ? value : lo;

    if (std::fabs(value - lo) <= static_cast<float>(WRAP_STEP_LIMIT) * period) {
        // Whole-period steps, as callers have always seen them; the step count is capped
        // because a step can round to nothing near a change of float exponent.
        float stepped = value;
        // Both loops share this counter, so the cap covers their total. If stepping fails to land
        // in range, the division below takes over.
        int steps = 0;
        while (stepped < lo && steps++ < 2 * WRAP_STEP_LIMIT) stepped += period;
        while (stepped >= hi && steps++ < 2 * WRAP_STEP_LIMIT) stepped -= period;
        if (stepped >= lo && stepped < hi) return stepped;
    }
    // fmod keeps the sign of its first operand, so a negative remainder needs one period more.
    // That sum can round up to the full period, which is why the result is tested against both
    // ends again.
    float r = std::fmod(value - lo, period);
    if (r < 0.0f) r += period;
    float result = lo + r;
    if (result >= hi) result -= period;
    return result < lo ? lo : result;
}

bool ExtensionsFloat::FractionChance(float value) { return platform::Random::Value() < value; }

float ExtensionsFloat::PlusRandomAmount(float value, float range)
{
    return value + platform::Random::Value() * range;
}

float ExtensionsFloat::PlusMinusRandomAmount(float value, float range)
{
    // The draw is stretched over twice the range and starts one range below value: for 10 and 2, a
    // draw of 0 gives 8, 0.5 gives 10 and 1 gives 12.
    return value - range + platform::Random::Value() * 2.0f * range;
}

bool ExtensionsFloat::Comparison(float value, float other, ComparisonType comp)
{
    // Equality is exact, with no tolerance, so computed values that differ by rounding count as
    // unequal.
    return ComparisonDetail::Compare(value, other, comp);
}

} // namespace LGF
