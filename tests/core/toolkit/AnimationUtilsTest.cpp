/*
 * Checks easing curves at chosen points, the stepping of a progress value, and the tween functions
 * that take three arguments and no overshoot. Tables compare single points with values that follow
 * from each curve's formula. Elastic and back curves are also sampled, so that their peak, dip or
 * growth can be compared without writing the formula out. A log capture is opened ahead of the
 * calls it watches, which tells eases that are reported as unsupported from those accepted
 * silently.
 */
#include "core/toolkit/AnimationUtils.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace LGF;
using Flags = AnimationUtils::SteppedProgressOptionFlags;

namespace {

TEST(AnimationUtilsTest, EveryEaseStartsAndEndsOnItsBounds)
{
    // Counting up to animationCurve takes in 0 and the numbers between named eases as well, so
    // those must also run from 2 to 6 without a gap at either end.
    for (int id = 0; id <= static_cast<int>(EaseType::animationCurve); ++id) {
        const auto ease = static_cast<EaseType>(id);
        EXPECT_NEAR(AnimationUtils::DoTweenFunc(ease, 2.0f, 6.0f, 0.0f, 1.0f), 2.0f, 1e-5f) << EaseTypeName(ease);
        EXPECT_NEAR(AnimationUtils::DoTweenFunc(ease, 2.0f, 6.0f, 1.0f, 1.0f), 6.0f, 1e-5f) << EaseTypeName(ease);
    }
}

// Inserting or reordering an enumerator ahead of these values shifts them and fails here. The loop
// above takes its upper bound from animationCurve, and the tests below cast plain numbers such as
// 35 to the type.
TEST(AnimationUtilsTest, EnumerationNumbersAreFixed)
{
    EXPECT_EQ(static_cast<int>(EaseType::linear), 1);
    EXPECT_EQ(static_cast<int>(EaseType::easeOutQuad), 2);
    EXPECT_EQ(static_cast<int>(EaseType::easeInQuad), 3);
    EXPECT_EQ(static_cast<int>(EaseType::easeInOutSine), 16);
    EXPECT_EQ(static_cast<int>(EaseType::easeInBack), 26);
    EXPECT_EQ(static_cast<int>(EaseType::easeInOutElastic), 31);
    EXPECT_EQ(static_cast<int>(EaseType::animationCurve), 38);
}

struct EaseCase {
    EaseType ease;
    float prog, overshoot, expected;
};

TEST(AnimationUtilsTest, MidpointsOvershootAndExtrapolation)
{
    const float u = -0.5f; // prog 0.5 for the out-back rows
    // Each row is a tween from 0 to 1. In-out-cubic at 0.25 is 4 * 0.25^3 = 0.0625. The back eases
    // use s = 1.70158 * overshoot, so overshoot 2 gives the 3.40316 below, and in-back at 0.5
    // falls to about -0.088, under its start. Number 0 clamps 1.7 to 1 as linear does, and 35 and
    // 900 return the progress unchanged at 0.25.
    const EaseCase cases[] = {
        {EaseType::easeOutQuad, 0.5f, 1, 0.75f},
        {EaseType::easeInQuad, 0.5f, 1, 0.25f},
        {EaseType::easeInOutCubic, 0.25f, 1, 0.0625f},
        {EaseType::easeOutBounce, 0.5f, 1, 0.765625f},
        {EaseType::linear, 1.5f, 1, 1.0f},     // only linear clamps
        {EaseType::linear, -0.5f, 1, 0.0f},
        {EaseType::easeInQuad, 2.0f, 1, 4.0f}, // the rest extrapolate
        {static_cast<EaseType>(0), 1.7f, 1, 1.0f},
        {static_cast<EaseType>(35), 0.25f, 1, 0.25f},
        {static_cast<EaseType>(900), 0.25f, 1, 0.25f},
        {EaseType::easeOutBack, 0.5f, 0, 1.0f + u * u * u},                           // s = 0: out-cubic
        {EaseType::easeOutBack, 0.5f, 2, 1.0f + u * u * ((3.40316f + 1) * u + 3.40316f)}, // s doubled
        {EaseType::easeInBack, 0.5f, 1, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    };
    platform::LogCapture log;
    for (const auto& c : cases)
        EXPECT_NEAR(AnimationUtils::DoTweenFunc(c.ease, 0, 1, c.prog, c.overshoot), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.prog;
    // Falling back to linear for an unknown number is silent here, unlike in ToTweenFunc.
    EXPECT_TRUE(log.Lines().empty());
}

float Peak(EaseType ease, float overshoot)
{
    float peak = 0.0f;
    // 1001 samples including both ends. The start value of 0 means a curve that stays negative
    // would report 0.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, AnimationUtils::DoTweenFunc(ease, 0, 1, i / 1000.0f, overshoot));
    return peak;
}

TEST(AnimationUtilsTest, BackAndElasticOvershootGrowsWithTheOvershoot)
{
    for (EaseType ease : {EaseType::easeOutBack, EaseType::easeOutElastic, EaseType::easeInOutBack, EaseType::easeInOutElastic}) {
        EXPECT_GT(Peak(ease, 1.0f), 1.01f) << EaseTypeName(ease);
        EXPECT_GT(Peak(ease, 2.0f), Peak(ease, 1.0f)) << EaseTypeName(ease);
    }
    // The in-elastic dips below the start before it rises.
    float lowest = 0.0f;
    for (int i = 0; i <= 1000; ++i) lowest = std::min(lowest, AnimationUtils::DoTweenFunc(EaseType::easeInElastic, 0, 1, i / 1000.0f, 1));
    EXPECT_LT(lowest, -0.01f);
    // The out-elastic's multiplier ramps up from 1 over the first 40 %: near 0 the overshoot barely shows.
    const float early1 = AnimationUtils::DoTweenFunc(EaseType::easeOutElastic, 0, 1, 0.01f, 1);
    const float early3 = AnimationUtils::DoTweenFunc(EaseType::easeOutElastic, 0, 1, 0.01f, 3);
    const float late1 = AnimationUtils::DoTweenFunc(EaseType::easeOutElastic, 0, 1, 0.5f, 1);
    const float late3 = AnimationUtils::DoTweenFunc(EaseType::easeOutElastic, 0, 1, 0.5f, 3);
    // Subtracting the target 1 leaves the swing around it, and the division cancels the decay and
    // the wave, so just the multiplier remains. At 0.01 the ramp has covered 0.01 / 0.4 = 0.025 of
    // its way, which gives 1 + (3 - 1) * 0.025 = 1.05. At 0.5 the ramp is over and the full 3
    // shows.
    EXPECT_NEAR((early3 - 1) / (early1 - 1), 1.05f, 1e-3f);
    EXPECT_NEAR((late3 - 1) / (late1 - 1), 3.0f, 1e-3f);
}

struct StepCase {
    float progress;
    int steps;
    float transition;
    EaseType ease;
    Flags flags;
    float expected;
};

TEST(AnimationUtilsTest, SteppedProgress)
{
    const EaseType lin = EaseType::linear;
    // With 4 steps, 0.3 * 4 = 1.2 means step 1 (base 0.25) and 0.2 into it. A transition of 0.5
    // stretches that to 0.4, hence 0.25 + 0.25 * 0.4 = 0.35; with zero or less the base is held.
    // One step or fewer leaves progress whole, and 1.0 stays 1 although 2.0 wraps to 0. FLIP_FLOP
    // rises to 1 at the middle and falls back, and CENTERED then takes off 0.5.
    const StepCase cases[] = {
        {0.3f, 1, 1, lin, Flags::NONE, 0.3f},
        {1.0f, 1, 1, lin, Flags::NONE, 1.0f},
        {2.0f, 1, 1, lin, Flags::NONE, 0.0f},
        {2.25f, 1, 1, lin, Flags::NONE, 0.25f},
        {0.3f, 0, 1, lin, Flags::NONE, 0.3f},
        {0.3f, -4, 1, lin, Flags::NONE, 0.3f},
        {0.5f, 1, 1, lin, Flags::FLIP_FLOP, 1.0f},
        {1.0f, 1, 1, lin, Flags::FLIP_FLOP, 0.0f},
        {0.75f, 1, 1, lin, Flags::FLIP_FLOP, 0.5f},
        {0.25f, 1, 1, lin, Flags::FLIP_FLOP | Flags::CENTERED, 0.0f},
        {0.0f, 1, 1, lin, Flags::FLIP_FLOP | Flags::CENTERED, -0.5f},
        {0.3f, 4, 0.5f, lin, Flags::NONE, 0.35f},
        {0.45f, 4, 0.5f, lin, Flags::NONE, 0.5f}, // the transition is over: hold
        {0.3f, 4, 0, EaseType::easeOutBounce, Flags::NONE, 0.25f},
        {0.3f, 4, -1, EaseType::easeInQuad, Flags::NONE, 0.25f},
        {0.3f, 4, 1, EaseType::easeInQuad, Flags::NONE, 0.25f + 0.25f * 0.04f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AnimationUtils::GetSteppedProgress(c.progress, c.steps, c.transition, c.ease, c.flags, 1.0f), c.expected, 1e-5f)
            << c.progress << " steps " << c.steps << " transition " << c.transition;
}

TEST(AnimationUtilsTest, ToTweenFuncCoversTheThreeArgumentEases)
{
    platform::LogCapture log;
    const auto outQuad = AnimationUtils::ToTweenFunc(EaseType::easeOutQuad);
    EXPECT_FLOAT_EQ(outQuad(0, 10, 0.5f), 7.5f);
    EXPECT_TRUE(log.Lines().empty());
    const auto back = AnimationUtils::ToTweenFunc(EaseType::easeInBack);
    EXPECT_FLOAT_EQ(back(0, 10, 2.0f), 10.0f); // linear, clamped
    const auto outside = AnimationUtils::ToTweenFunc(static_cast<EaseType>(77));
    EXPECT_FLOAT_EQ(outside(0, 10, 0.5f), 5.0f);
    // The whole list is compared, so one message per unsupported ease is expected, in request
    // order. A named ease appears by name and an unknown one by its number.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ToTweenFunc easeInBack Not supported in this signature",
                                                     "ToTweenFunc 77 Not supported in this signature"}));
}

} // namespace
