/*
 * Pins down the edge behaviour of the float, int, vector and bounds helpers, mostly through tables
 * of inputs and hand-computed results. The recurring concerns are half-open ranges, clamping
 * against extrapolating, the direction of rounding, and inputs that would overflow or give NaN.
 * The helpers under test keep no state between calls here, except the integer string cache, whose
 * references must stay valid as it grows.
 */
#include "core/toolkit/ExtensionsBounds.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "core/toolkit/ExtensionsInt.h"
#include "core/toolkit/ExtensionsVector.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace LGF;
using platform::Vector2;
using platform::Vector3;

namespace {

struct WrapCase {
    float value, min, max, expected;
};

// The upper bound is excluded, so 5 in 0..5 becomes 0. Reversed bounds are swapped first: 10 in
// 10..0 is treated as 0..10 and gives 0. An empty range returns its bound, and -11 in -10..-2
// gains one period of 8 to become -3.
TEST(ExtensionsFloatTest, WrapIsHalfOpenAndTakesBoundsInEitherOrder)
{
    const WrapCase cases[] = {
        {5, 0, 5, 0},     {-1, 0, 360, 359}, {725, 0, 360, 5}, {10, 10, 0, 0},
        {3, 5, 5, 5},     {0, 0, 5, 0},      {4.5f, 0, 5, 4.5f}, {-720, 0, 360, 0},
        {-5, -10, -2, -5}, {-11, -10, -2, -3},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ExtensionsFloat::Wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
}

TEST(ExtensionsFloatTest, WrapEndsForHugeAndNonFiniteValues)
{
    // Infinities and NaN have no remainder, so they fall back to 0, the lower bound here. A loop
    // that steps by one period would never finish on them.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(ExtensionsFloat::Wrap(inf, 0, 360), 0.0f);
    EXPECT_EQ(ExtensionsFloat::Wrap(-inf, 0, 360), 0.0f);
    EXPECT_EQ(ExtensionsFloat::Wrap(std::nanf(""), 0, 360), 0.0f);
    // Neighbouring floats near 1e30 are far more than 360 apart, so only the range is checked and
    // not an exact angle.
    const float huge = ExtensionsFloat::Wrap(1e30f, 0, 360);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 360.0f);
    EXPECT_FLOAT_EQ(ExtensionsFloat::Wrap(360.0f * 1000 + 90.0f, 0, 360), 90.0f);
    // A period far below the value's precision must still end inside the range.
    const float tiny = ExtensionsFloat::Wrap(1e8f, 1.0f, 1.0000001f);
    // The upper bound is the next float above 1, so these two checks together admit only 1.0
    // itself.
    EXPECT_GE(tiny, 1.0f);
    EXPECT_LT(tiny, 1.0000001f);
}

TEST(ExtensionsIntTest, WrapMatchesWholePeriodSteps)
{
    EXPECT_EQ(ExtensionsInt::Wrap(-1, 0, 4), 3);
    EXPECT_EQ(ExtensionsInt::Wrap(4, 0, 4), 0);
    // Reversed bounds work as for floats: 9 in 0..4 leaves 1.
    EXPECT_EQ(ExtensionsInt::Wrap(9, 4, 0), 1);
    EXPECT_EQ(ExtensionsInt::Wrap(7, 7, 7), 7);
    EXPECT_EQ(ExtensionsInt::Wrap(std::numeric_limits<int>::min(), 0, 3), 1); // -2147483648 = -715827883*3 + 1
    // The period here is 4294967295, which does not fit an int, so the arithmetic has to be wider
    // for 5 to come back unchanged.
    EXPECT_EQ(ExtensionsInt::Wrap(5, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), 5);
}

TEST(ExtensionsFloatTest, MapClampsWhileMapUnboundedExtrapolates)
{
    // The input 15 lies at fraction 1.5 of 0..10. Map limits it to 1, while MapUnbounded carries
    // on to 1.5.
    EXPECT_FLOAT_EQ(ExtensionsFloat::Map(15, 0, 10, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(ExtensionsFloat::MapUnbounded(15, 0, 10, 0, 1), 1.5f);
    // Output bounds may descend: -5 clamps to the first bound, 2, and 2.5 goes a quarter of the
    // way from 2 to 1, giving 1.75.
    EXPECT_FLOAT_EQ(ExtensionsFloat::Map(-5, 0, 10, 2, 1), 2.0f);
    EXPECT_FLOAT_EQ(ExtensionsFloat::Map(2.5f, 0, 10, 2, 1), 1.75f);
    EXPECT_FLOAT_EQ(ExtensionsFloat::MapUnbounded(-5, 0, 10, 0, 1), -0.5f);
    EXPECT_EQ(ExtensionsFloat::MapToInt(0.99f, 0, 1, 0, 10), 9); // truncates
    EXPECT_FLOAT_EQ(ExtensionsInt::Map(20, 0, 10, 0.0f, 4.0f), 4.0f);
    // At the midpoint the curve gives 8 * 0.25 = 2. At 50 an unclamped fraction of 5 would give
    // 200, so the result of 8 shows that clamping also holds with a custom curve.
    auto squareEase = [](float a, float b, float t) { return a + (b - a) * t * t; };
    EXPECT_FLOAT_EQ(ExtensionsFloat::Map(5, 0, 10, 0, 8, squareEase), 2.0f);
    EXPECT_FLOAT_EQ(ExtensionsFloat::Map(50, 0, 10, 0, 8, squareEase), 8.0f);
    // Equal input bounds give the output minimum rather than NaN.
    EXPECT_FLOAT_EQ(ExtensionsFloat::Map(3, 2, 2, 5, 9), 5.0f);
    EXPECT_FLOAT_EQ(ExtensionsFloat::MapUnbounded(3, 2, 2, 5, 9), 5.0f);
}

struct RoundCase {
    float value;
    int closest, up, toInt;
};

TEST(ExtensionsFloatTest, RoundingRules)
{
    // Columns are value, closest, up and toInt. Closest sends halves away from zero (-2.5 to -3),
    // up is a ceiling (-2.5 to -2), and toInt drops the fraction (2.5 to 2).
    const RoundCase cases[] = {
        {2.5f, 3, 3, 2}, {-2.5f, -3, -2, -2}, {0.49f, 0, 1, 0}, {-0.49f, 0, 0, 0}, {0.0f, 0, 0, 0}, {1.5f, 2, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtensionsFloat::RoundToClosestInt(c.value), c.closest) << c.value;
        EXPECT_EQ(ExtensionsFloat::ToIntIgnoreError(c.value), c.closest) << c.value;
        EXPECT_EQ(ExtensionsFloat::RoundUpToInt(c.value), c.up) << c.value;
        EXPECT_EQ(ExtensionsFloat::ToInt(c.value), c.toInt) << c.value;
    }
    // Down means toward zero: -1.25 becomes -1.2, where a floor would give -1.3.
    EXPECT_FLOAT_EQ(ExtensionsFloat::RoundDownToDecimalPlace(-1.25f, 1), -1.2f);
    EXPECT_FLOAT_EQ(ExtensionsFloat::RoundDownToDecimalPlace(3.14159f, 2), 3.14f);
    // Out-of-range conversions saturate instead of being undefined.
    EXPECT_EQ(ExtensionsFloat::ToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(ExtensionsFloat::ToInt(-1e20f), std::numeric_limits<int>::min());
    // NaN has no nearest int to saturate to, so it converts to 0.
    EXPECT_EQ(ExtensionsFloat::ToInt(std::nanf("")), 0);
}

TEST(ExtensionsIntTest, RoundToClosestMultipleRoundsHalvesToEven)
{
    // The quotient is rounded with halves going to the even neighbour: 25 / 10 = 2.5 goes to 2 and
    // gives 20, while 3.5 goes to 4 and gives 40. This differs from RoundToClosestInt, which sends
    // 2.5 to 3.
    const int cases[][3] = {{25, 10, 20}, {35, 10, 40}, {-25, 10, -20}, {14, 10, 10}, {16, 10, 20}, {7, 5, 5}, {0, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(ExtensionsInt::RoundToClosestMultipleOf(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST(ExtensionsIntTest, SignOfZeroIsPositiveAndBitsAreMasks)
{
    EXPECT_EQ(ExtensionsFloat::Sign(0.0f), 1.0f);
    EXPECT_EQ(ExtensionsFloat::Sign(0.0), 1.0);
    EXPECT_EQ(ExtensionsInt::Sign(0), 1);
    EXPECT_TRUE(ExtensionsInt::IsOdd(-3));
    // Every bit of the mask must be present, so an empty mask is satisfied even by 0, and 0b1001
    // fails 0b0011 because bit 1 is clear.
    EXPECT_TRUE(ExtensionsInt::HasBits(0, 0));
    EXPECT_TRUE(ExtensionsInt::HasBits(0b1011, 0b0011));
    EXPECT_FALSE(ExtensionsInt::HasBits(0b1001, 0b0011));
    // Bit indices wrap at 32: 33 acts as 1 and gives 2, and 34 acts as 2, matching the value 4
    // below.
    EXPECT_EQ(ExtensionsInt::BitIndexToBit(33), 2);
    EXPECT_EQ(ExtensionsInt::BitIndexToBit(31), std::numeric_limits<int>::min());
    EXPECT_TRUE(ExtensionsInt::HasBitIndex(4, 34));
    EXPECT_EQ(ExtensionsInt::SetBit(0b0110, 0b0011, false), 0b0100);
    // The positive counterpart of the smallest int does not fit, so the result saturates one short
    // of it.
    EXPECT_EQ(ExtensionsInt::Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
    // Dividing the smallest int by -1 overflows in C++, so this pair needs handling apart from a
    // plain remainder.
    EXPECT_TRUE(ExtensionsInt::IsMultipleOf(std::numeric_limits<int>::min(), -1));
}

struct DampCase {
    float smoothing, dt, expected;
};

TEST(ExtensionsFloatTest, DampingIsFrameRateIndependent)
{
    // The remaining distance is multiplied by smoothing^(60 * dt). With 0.9, one sixtieth of a
    // second leaves 90 of 100, and one thirtieth leaves 81, hence 10 and 19. Smoothing 0 arrives
    // at once and smoothing 1 never moves.
    const DampCase cases[] = {
        {0.9f, 0.0f, 0.0f}, {0.0f, 0.016f, 100.0f}, {0.9f, 1.0f / 60.0f, 10.0f}, {0.9f, 1.0f / 30.0f, 19.0f},
        {1.0f, 0.5f, 0.0f}, {2.0f, 0.1f, 0.0f}, // smoothing above 1 would move away: the factor clamps
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ExtensionsFloat::DampToTarget(0.0f, 100.0f, c.smoothing, c.dt), c.expected, 1e-3f)
            << c.smoothing << " " << c.dt;
        EXPECT_NEAR(ExtensionsVector::DampToTarget(Vector3{0, 0, 0}, Vector3{100, 0, 0}, c.smoothing, c.dt).x,
                    c.expected, 1e-3f);
    }
    // Two half frames equal one full frame.
    const float twice = ExtensionsFloat::DampToTarget(ExtensionsFloat::DampToTarget(0, 100, 0.8f, 1 / 120.0f), 100, 0.8f, 1 / 120.0f);
    EXPECT_NEAR(twice, ExtensionsFloat::DampToTarget(0, 100, 0.8f, 1 / 60.0f), 1e-3f);
    // A thirtieth of a second is two steps at 0.5, so 10 falls to 2.5.
    EXPECT_NEAR(ExtensionsFloat::DampToZero(10.0f, 0.5f, 1.0f / 30.0f), 2.5f, 1e-5f);
    EXPECT_NEAR(ExtensionsFloat::DampToTargetInverse(0.0f, 10.0f, 0.5f, 1.0f / 60.0f), 5.0f, 1e-5f);
    // The 2D form does not clamp its factor.
    EXPECT_NEAR(ExtensionsVector::DampToTarget(Vector2{0, 0}, Vector2{10, 0}, 2.0f, 1.0f / 60.0f).x, -10.0f, 1e-4f);
}

struct ArcCase {
    float value, target, expected;
};

TEST(ExtensionsFloatTest, ShortestArcsAndTurns)
{
    // The result is the signed turn: 350 to 10 is +20 across zero. Exactly opposite angles keep
    // the sign of the raw difference, so 0 to 540 gives 180 but 0 to -180 gives -180.
    const ArcCase cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 540, 180}, {0, -180, -180}, {-350, 350, -20}, {350, -350, 20}, {720, 90, 90}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ExtensionsFloat::DegreesShortestArcTo(c.value, c.target), c.expected) << c.value << "->" << c.target;
    EXPECT_FLOAT_EQ(ExtensionsFloat::DegreesTurnToward(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(ExtensionsFloat::DegreesTurnToward(350, 10, 25), 10); // reaches the target itself
    EXPECT_FLOAT_EQ(ExtensionsFloat::DegreesLerpToward(350, 10, 0.5f), 360); // not reduced into a range
    // One sixtieth of a second at 0.9 covers a tenth of the 20 degree arc, so 350 moves to 352.
    EXPECT_NEAR(ExtensionsFloat::DegreesDampToward(350, 10, 0.9f, 1.0f / 60.0f), 352, 1e-3f);
}

TEST(ExtensionsFloatTest, ComparisonCoversEveryTypeAndLogsUnknown)
{
    using C = ComparisonType;
    EXPECT_TRUE(ExtensionsFloat::Comparison(1.0f, 2.0f, C::LESS));
    EXPECT_TRUE(ExtensionsInt::Comparison(2, 2, C::GREATER_EQUAL));
    EXPECT_FALSE(ExtensionsInt::Comparison(2, 2, C::NOT_EQUAL));
    // These values exceed 32 bits, so narrowing them to int before comparing would lose their real
    // sizes.
    EXPECT_TRUE(ExtensionsInt::Comparison(std::int64_t{5'000'000'000}, std::int64_t{4'999'999'999}, C::GREATER));
    // The capture has to exist before the bad comparison runs. An unknown operator must return
    // false and log its number.
    platform::LogCapture log;
    EXPECT_FALSE(ExtensionsInt::Comparison(1, 1, static_cast<C>(9)));
    EXPECT_TRUE(log.Contains("Unknown Comparison 9"));
}

TEST(ExtensionsIntTest, ToStringCachedReturnsTheSameObject)
{
    const std::string& first = ExtensionsInt::ToStringCached(7);
    for (int i = 100; i < 200; ++i) ExtensionsInt::ToStringCached(i); // growth keeps references valid
    // Compares addresses and not text: callers may hold the reference, so the cache must neither
    // move nor replace an entry.
    EXPECT_EQ(&first, &ExtensionsInt::ToStringCached(7));
    EXPECT_EQ(ExtensionsInt::ToStringCached(-42), "-42");
}

TEST(ExtensionsVectorTest, RangesLengthsAndDirections)
{
    EXPECT_FALSE(ExtensionsVector::IsInRange(Vector2{0, 0}, Vector2{3, 4}, 5.0f));
    EXPECT_TRUE(ExtensionsVector::IsInRange(Vector2{0, 0}, Vector2{3, 4}, 5.01f));
    // The 3D form compares its limit with the squared distance: 25 against 25 fails the strict
    // test, whereas the 2D form above takes the plain distance 5.
    EXPECT_FALSE(ExtensionsVector::IsInRange(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 25.0f));
    EXPECT_EQ(ExtensionsVector::Clamp(Vector2{3, 4}, 5.0f), (Vector2{3, 4}));
    // The vector {6, 8} has length 10 and is halved to fit 5; a vector exactly at the limit, as
    // above, is left alone.
    const Vector2 shorter = ExtensionsVector::Clamp(Vector2{6, 8}, 5.0f);
    EXPECT_FLOAT_EQ(shorter.x, 3.0f);
    EXPECT_FLOAT_EQ(shorter.y, 4.0f);
    // Equal points give no direction to move in, so the start is returned instead of a NaN from
    // dividing by zero length.
    EXPECT_EQ(ExtensionsVector::MoveDistanceToward(Vector2{1, 1}, Vector2{1, 1}, 3), (Vector2{1, 1}));
    EXPECT_EQ(ExtensionsVector::MoveDistanceToward(Vector2{0, 0}, Vector2{0, 1e-7f}, 2), (Vector2{0, 2})); // passes the target
    EXPECT_FLOAT_EQ(ExtensionsVector::ToDegrees(Vector2{-1, 0}), 180.0f);
    EXPECT_FLOAT_EQ(ExtensionsVector::ToDegrees(Vector2{0, -1}), -90.0f);
    // The products 1.5 and -1.5 both lose their fraction toward zero.
    EXPECT_EQ(ExtensionsVector::Mult(platform::Vector2Int{3, -3}, 0.5f), (platform::Vector2Int{1, -1}));
    EXPECT_FALSE(ExtensionsVector::IsValid(Vector2{std::nanf(""), 0}));
    const Vector2 unit = ExtensionsFloat::DegreesToVector(90.0f);
    EXPECT_NEAR(unit.x, 0.0f, 1e-6f);
    EXPECT_NEAR(unit.y, 1.0f, 1e-6f);
}

TEST(ExtensionsBoundsTest, ClampingVectorsAndExpand)
{
    const platform::Bounds room({0, 0, 0}, {10, 10, 10});     // -5..5
    const platform::Bounds inside({1, 1, 1}, {2, 2, 2});
    const platform::Bounds overRight({5, 0, 0}, {2, 2, 2});   // x 4..6
    const platform::Bounds tooWide({1, 0, 0}, {14, 2, 2});    // x -6..8
    EXPECT_EQ(ExtensionsBounds::GetClampingVector(inside, room), (Vector3{0, 0, 0}));
    EXPECT_EQ(ExtensionsBounds::GetClampingVector(overRight, room), (Vector3{-1, 0, 0}));
    // The left side sticks out by 1 and the right by 3, and the two corrections add up: +1 - 3 =
    // -2. The box still does not fit afterwards.
    EXPECT_EQ(ExtensionsBounds::GetClampingVector(tooWide, room), (Vector3{-2, 0, 0}));
    // In the point form the room comes first and the point second, the reverse of the box form.
    EXPECT_EQ(ExtensionsBounds::GetClampingVector(room, Vector3{7, -6, 0}), (Vector3{-2, 1, 0}));

    const platform::Rect shrunk = ExtensionsBounds::Expand(platform::Rect{0, 0, 2, 2}, -1.5f);
    // Taking 1.5 from each side of a width of 2 would leave -1, so the rectangle collapses to its
    // centre at (1, 1) with zero size.
    EXPECT_EQ(shrunk, (platform::Rect{1, 1, 0, 0}));
    EXPECT_EQ(ExtensionsBounds::Expand(platform::Rect{0, 0, 2, 2}, Vector2{1, 0}), (platform::Rect{-1, 0, 4, 2}));
}

} // namespace
