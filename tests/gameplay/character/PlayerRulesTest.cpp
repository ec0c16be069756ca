/*
 * Checks the character's arithmetic on its own: static functions of Player and Extender are called
 * with plain numbers, without an engine, a scene or frames. They give the motor drive for the
 * jaws, the rolling push, flight and impact estimates, the revive launch and the jaws' wobble. The
 * one state carried from call to call is the extra spin, which the test holds and passes in again.
 */
#include "gameplay/character/Extender.h"
#include "gameplay/character/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace {

using platform::Vector2;

// ---- Opening and closing the mouth ----

struct DriveCase {
    std::string name;
    float y;
    bool highJump;
    bool bigger;
    // Expected when opening; closing expects the same size with the sign turned, while the force
    // stays positive.
    float speed;
    float force;
};

class MouthDrive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(MouthDrive, HeightAndPowerupsSetTheArmDrive)
{
    const DriveCase& c = GetParam();
    const Player::Drive open = Player::MouthDrive(c.y, true, 25.0f, 25.0f, c.highJump, c.bigger);
    EXPECT_FLOAT_EQ(open.speed, c.speed);
    EXPECT_FLOAT_EQ(open.force, c.force);
    const Player::Drive close = Player::MouthDrive(c.y, false, 25.0f, 25.0f, c.highJump, c.bigger);
    EXPECT_FLOAT_EQ(close.speed, -c.speed) << "closing drives the other way";
    EXPECT_FLOAT_EQ(close.force, c.force);
}

// Both base values are 25. The factor falls in a straight line from 2 at height 0 and below to 1
// at 5 and above, so 2.5 gives 1.5 × 25 = 37.5. The high jump doubles speed and force; the bigger
// head multiplies the speed alone by 1.75, as in 37.5 × 1.75 = 65.625.
INSTANTIATE_TEST_SUITE_P(
    Player, MouthDrive,
    ::testing::Values(DriveCase{"BelowWater", -1.0f, false, false, 50.0f, 50.0f},
                      DriveCase{"AtWater", 0.0f, false, false, 50.0f, 50.0f},
                      DriveCase{"Halfway", 2.5f, false, false, 37.5f, 37.5f},
                      DriveCase{"AtFive", 5.0f, false, false, 25.0f, 25.0f},
                      DriveCase{"High", 8.0f, false, false, 25.0f, 25.0f},
                      DriveCase{"BelowWaterHighJump", -1.0f, true, false, 100.0f, 100.0f},
                      DriveCase{"AtWaterHighJump", 0.0f, true, false, 100.0f, 100.0f},
                      DriveCase{"HalfwayHighJump", 2.5f, true, false, 75.0f, 75.0f},
                      DriveCase{"AtFiveHighJump", 5.0f, true, false, 50.0f, 50.0f},
                      DriveCase{"HighHighJump", 8.0f, true, false, 50.0f, 50.0f},
                      DriveCase{"BelowWaterBigger", -1.0f, false, true, 87.5f, 50.0f},
                      DriveCase{"AtWaterBigger", 0.0f, false, true, 87.5f, 50.0f},
                      DriveCase{"HalfwayBigger", 2.5f, false, true, 65.625f, 37.5f},
                      DriveCase{"AtFiveBigger", 5.0f, false, true, 43.75f, 25.0f},
                      DriveCase{"HighBigger", 8.0f, false, true, 43.75f, 25.0f}),
    [](const auto& info) { return info.param.name; });

// ---- The rolling push and the spin limit ----

TEST(PlayerRollingPush, PushesOnlyBelowTwoAndSpinsHarderTheLongerItIsStuck)
{
    float boost = 0.0f;
    Player::Push fast = Player::RollingPush(2.0f, 0.02f, 1.0f, boost);
    EXPECT_FLOAT_EQ(fast.force, 0.0f);
    EXPECT_FLOAT_EQ(fast.torque, 0.0f);
    EXPECT_FLOAT_EQ(boost, 0.0f);

    boost = 5.0f;
    Player::Push back = Player::RollingPush(-6.0f, 0.02f, 1.0f, boost);
    EXPECT_FLOAT_EQ(back.force, 120.0f) << "the push is capped";
    EXPECT_FLOAT_EQ(back.torque, -30.0f);
    EXPECT_FLOAT_EQ(boost, 0.0f) << "moving, so the extra spin is gone";

    boost = 0.0f;
    // The call reads and writes boost, adding 1.2 each time, which is 60 a second at a step of
    // 0.02. The expected force matches 15 × (2 - 0.5) = 22.5, and the torque runs -6.825, -8.025,
    // -9.225.
    for (float expected : {1.2f, 2.4f, 3.6f}) {
        const Player::Push stuck = Player::RollingPush(0.5f, 0.02f, 1.0f, boost);
        EXPECT_FLOAT_EQ(stuck.force, 22.5f);
        EXPECT_NEAR(boost, expected, 1e-5f);
        EXPECT_NEAR(stuck.torque, -0.25f * 22.5f - expected, 1e-4f);
    }

    boost = 0.0f;
    EXPECT_FLOAT_EQ(Player::RollingPush(0.5f, 0.02f, 1.8f, boost).force, 22.5f * 1.8f) << "a big head pushes harder";
}

TEST(PlayerRollingPush, SpinIsClampedKeepingItsSign)
{
    EXPECT_FLOAT_EQ(Player::ClampSpin(15.0f, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(Player::ClampSpin(-15.0f, 10.0f), -10.0f);
    EXPECT_FLOAT_EQ(Player::ClampSpin(7.0f, 10.0f), 7.0f);
}

// ---- Flight estimates, impacts and the revive launch ----

TEST(PlayerFlight, CarryToAHeightFollowsTheFall)
{
    const Vector2 g{0.0f, -50.0f};
    // The last argument counts downward. A drop of 5 from level flight takes √(2 × 5 / 50) = 0.447
    // s, and 10 × 0.447 = 4.47.
    EXPECT_NEAR(*Player::EstimateCarry({10.0f, 0.0f}, g, 5.0f), 4.472f, 1e-3f);
    EXPECT_NEAR(*Player::EstimateCarry({10.0f, 20.0f}, g, 5.0f), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(*Player::EstimateCarry({10.0f, 20.0f}, {0.0f, 0.0f}, 5.0f), 0.0f);
    // -2 means 2 above the start, but a rise at 5 peaks at 5² / (2 × 50) = 0.25, so the result is
    // empty.
    EXPECT_FALSE(Player::EstimateCarry({10.0f, 5.0f}, g, -2.0f).has_value()) << "cannot climb that high";
}

TEST(PlayerFlight, ImpactVolumeIsSilentForSoftHitsAndCapped)
{
    EXPECT_FLOAT_EQ(Player::ImpactVolume(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(Player::ImpactVolume(5.0f), 0.125f);
    // At the rate of 5 giving 0.125 an impact of 40 would reach 1, so 0.7 is the ceiling.
    EXPECT_FLOAT_EQ(Player::ImpactVolume(40.0f), 0.7f);
    EXPECT_FLOAT_EQ(Player::ImpactVolume(400.0f), 0.7f);
}

TEST(PlayerFlight, TheReviveLaunchReachesBackForAFarPillar)
{
    const Vector2 far = Player::ReviveVelocity(100.0f, 21.0f);
    EXPECT_FLOAT_EQ(far.x, 30.0f);
    EXPECT_FLOAT_EQ(far.y, 75.0f);
    // A distance of 25, a negative one and none at all give the same launch at the base speed
    // passed in; the climb is 2.5 times that, 52.5 for 21.
    for (std::optional<float> d : {std::optional<float>(25.0f), std::optional<float>(-5.0f), std::optional<float>()}) {
        const Vector2 near = Player::ReviveVelocity(d, 21.0f);
        EXPECT_FLOAT_EQ(near.x, 21.0f);
        EXPECT_FLOAT_EQ(near.y, 52.5f);
    }
}

// ---- The arms' wobble ----

TEST(ExtenderVibrato, WobblesOutwardForEachJaw)
{
    EXPECT_FLOAT_EQ(Extender::VibratoOffset(true, 0.15f, 30.0f, 0.0f), 0.0f);
    // A quarter of a swing: 30 × π / 60 = π / 2, where the sine is 1 and the offset equals the
    // full 0.15.
    const float quarter = std::numbers::pi_v<float> / 60.0f;
    EXPECT_NEAR(Extender::VibratoOffset(true, 0.15f, 30.0f, quarter), 0.15f, 1e-6f);
    EXPECT_NEAR(Extender::VibratoOffset(false, 0.15f, 30.0f, quarter), -0.15f, 1e-6f);
}

} // namespace
