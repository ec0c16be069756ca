/*
 * Checks the small time-driven camera effects by stepping them with hand-picked times and
 * comparing offsets with worked values. The directional nudge gets its time step as an argument,
 * while the zoom nudge reads it from a shared clock that must be advanced first. The periodic
 * movement keeps no running time here: its offset is computed from the time passed in.
 */
#include "core/effects/CameraNudge.h"
#include "core/effects/CameraUtils.h"
#include "core/effects/CameraZoomNudge.h"
#include "core/effects/PeriodicMovement.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

using namespace LGF;
using platform::Vector2;

namespace {

// The curve is a straight line from 0 to 1, so its value equals the elapsed share of the period
// and expected offsets can be worked out by hand.
CameraNudgeParams Rising()
{
    CameraNudgeParams params;
    params.m_magnitude = 2.0f;
    params.m_period = 0.5f;
    params.m_curve = AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    return params;
}

TEST(CameraNudgeTest, FollowsTheCurveAndEndsAtThePeriod)
{
    const CameraNudgeParams params = Rising();
    CameraNudge nudge;
    nudge.StartNudge({0, 3}, &params, 1.5f);
    nudge.UpdateNudge(0.25f);
    // Half the period gives curve value 0.5, times magnitude 2 and strength 1.5, which is 1.5. The
    // direction's length of 3 has no effect, so it is normalised first.
    EXPECT_NEAR(nudge.Offset().y, 0.5f * 2.0f * 1.5f, 1e-5f);
    EXPECT_EQ(nudge.Offset().x, 0.0f);
    nudge.UpdateNudge(0.25f);
    EXPECT_EQ(nudge.Offset(), Vector2::Zero());
    EXPECT_FALSE(nudge.IsNudging());
}

TEST(CameraNudgeTest, StartWithoutSettingsLeavesARunningNudge)
{
    const CameraNudgeParams params = Rising();
    CameraNudge nudge;
    nudge.StartNudge({1, 0}, &params, 1.0f);
    nudge.UpdateNudge(0.1f);
    // A start with null settings is ignored as a whole. The first nudge goes on along x and
    // reaches 0.1 + 0.15 = 0.25 s, half its period, for an offset of 1.
    nudge.StartNudge({0, 1}, nullptr, 5.0f);
    nudge.UpdateNudge(0.15f);
    EXPECT_NEAR(nudge.Offset().x, 0.5f * 2.0f, 1e-5f);
    EXPECT_TRUE(nudge.IsNudging());
}

TEST(CameraZoomNudgeTest, TimerRunsDownToZero)
{
    platform::Time time;
    CameraZoomNudge zoom(time);
    zoom.StartNudge({1, 2});
    EXPECT_FLOAT_EQ(zoom.Progress(), 1.0f);
    // The clock must move before each UpdateNudge, which takes no time step of its own. Progress
    // falls from 1 to 0.5 in 0.3 s, so the full run lasts 0.6 s.
    time.BeginFrame(0.3f);
    zoom.UpdateNudge();
    EXPECT_NEAR(zoom.Progress(), 0.5f, 1e-5f);
    // This step passes the end by 0.1 s; progress has to stop at exactly 0 instead of going
    // negative.
    time.BeginFrame(0.4f);
    zoom.UpdateNudge();
    EXPECT_EQ(zoom.Progress(), 0.0f);
    EXPECT_EQ(zoom.CamSizeMult(), 1.0f);
    EXPECT_EQ(zoom.Target(), (Vector2{1, 2}));
}

TEST(PeriodicMovementTest, SumsWavesIntoPositionAndRotation)
{
    PeriodicMovement movement;
    EXPECT_FALSE(movement.HasMovement());
    PeriodicMovement::Wave swing; // defaults: flip-flop, centred, offset (6, 0)
    PeriodicMovement::Wave still;
    // A period of zero yields a zero offset, so this wave can sit in the list without changing the
    // sums below.
    still.m_period = 0.0f;
    PeriodicMovement::Wave turn;
    turn.m_applyTo = PeriodicMovement::Wave::ApplyToType::ROTATION;
    turn.m_coordinates = PeriodicMovement::Wave::CoordinateSystem::POLAR;
    turn.m_offset = {2.0f, 90.0f};
    movement.m_waves = {swing, still, turn};
    EXPECT_TRUE(movement.HasCircularMovement());
    EXPECT_TRUE(movement.HasPositionalMovement());
    EXPECT_EQ(still.GetOffset(1.3f, 0.0f), Vector2::Zero());

    for (float t : {0.0f, 0.7f, 1.9f, 3.3f}) {
        // Each wave adds to one of the two results by its m_applyTo. The swing alone moves the
        // position, at most 6 * 0.5 = 3 to either side, and the polar wave alone feeds the
        // rotation, with radius 2 and an angle of up to 90 degrees scaled by progress.
        const auto [position, rotation] = movement.GetOffset(t, 0.25f);
        const float prog = swing.GetFinalProg(t, 0.25f);
        EXPECT_GE(prog, -0.5f - 1e-5f);
        EXPECT_LE(prog, 0.5f + 1e-5f);
        EXPECT_NEAR(position.x, 6.0f * prog, 1e-4f);
        EXPECT_EQ(position.y, 0.0f);
        EXPECT_NEAR(rotation.Magnitude(), 2.0f, 1e-4f); // polar: on the radius
        EXPECT_NEAR(turn.GetPolarRot(t, 0.25f), turn.GetFinalProg(t, 0.25f) * 90.0f, 1e-4f);
    }
    // Indexes outside 0 to 2 give null, and a valid one gives a pointer to the stored wave, not to
    // a copy.
    EXPECT_EQ(movement.GetMovement(-1), nullptr);
    EXPECT_EQ(movement.GetMovement(3), nullptr);
    EXPECT_EQ(movement.GetMovement(2), &movement.m_waves[2]);
}

TEST(CameraUtilsTest, FovAndHeightAreInverse)
{
    EXPECT_NEAR(CameraUtils::GetVerticalFovInDegrees(10.0f, 20.0f), 90.0f, 1e-3f);
    EXPECT_NEAR(CameraUtils::GetViewableHeightFromFovInDegrees(90.0f, 10.0f), 20.0f, 1e-3f);
}

} // namespace
