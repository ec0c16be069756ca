/*
 * Checks the arithmetic behind the prize balls through static functions, without a running game:
 * how an amount sets the size, where the start-up balls are placed and how loud an impact is. The
 * tests compare the returned numbers with values worked out beforehand.
 */
#include "progress/prizes/PrizeMachine.h"
#include "progress/prizes/PrizeObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

struct ScaleCase {
    const char* name;
    bool powerup;
    int amount;
    float finalScale;
};

class PrizeBallScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PrizeBallScale, FollowsItsAmount)
{
    const ScaleCase& c = GetParam();
    // The function returns a factor, and the table holds its product with FINAL_SCALE. 5 and 25
    // coins share 0.9, which pins the lower end, while 250 give 1.35.
    const float factor = c.powerup ? PrizeObject::PowerupScale(c.amount) : PrizeObject::CurrencyScale(c.amount);
    EXPECT_NEAR(factor * PrizeObject::FINAL_SCALE, c.finalScale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Balls, PrizeBallScale,
                         ::testing::Values(ScaleCase{"powerup3", true, 3, 1.26f}, ScaleCase{"powerup1", true, 1, 1.08f},
                                           ScaleCase{"powerup9", true, 9, 1.44f}, ScaleCase{"coins250", false, 250, 1.35f},
                                           ScaleCase{"coins25", false, 25, 0.9f}, ScaleCase{"coins5", false, 5, 0.9f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(PrizeBallPlacement, StartUpBallsSpreadOnTheRadiusThreeCircle)
{
    // Four balls placed of a list of six: 0, 60, 120 and 180 degrees.
    const float expected[] = {0.0f, 60.0f, 120.0f, 180.0f};
    for (int i = 0; i < 4; ++i) {
        const platform::Vector3 at = PrizeMachine::StartupOffset(i, 6);
        EXPECT_NEAR(at.Magnitude(), 3.0f, 1e-4f) << i;
        const float degrees = std::atan2(at.y, at.x) * 180.0f / std::numbers::pi_v<float>;
        // atan2 can give -180 for the ball at 180 degrees if rounding leaves y just below zero;
        // abs accepts both signs.
        EXPECT_NEAR(std::abs(degrees), expected[i], 1e-3f) << i;
    }
}

TEST(PrizeBallImpact, OnlyHitsAboveTenAreHeard)
{
    EXPECT_EQ(PrizeObject::ImpactVolume(10.0f, 0.0f), 0.0f);
    EXPECT_GT(PrizeObject::ImpactVolume(10.01f, 0.0f), 0.0f);
    EXPECT_NEAR(PrizeObject::ImpactVolume(25.0f, 25.0f), 0.25f, 1e-5f);
    EXPECT_NEAR(PrizeObject::ImpactVolume(100.0f, 0.0f), 1.0f, 1e-5f);
    EXPECT_EQ(PrizeObject::ImpactVolume(100.0f, 60.0f), 0.0f);
    // NaN has to come out as silence, not spread into the volume.
    EXPECT_EQ(PrizeObject::ImpactVolume(std::nanf(""), 0.0f), 0.0f);
}

} // namespace
