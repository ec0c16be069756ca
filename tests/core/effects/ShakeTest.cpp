/*
 * Drives the random shake through its cycles and checks the length and direction of the offset,
 * then runs the same effect on a scene object through the scheduler. Directions come from the
 * shared random generator, so the tests seed it and assert properties such as length or angle, not
 * exact vectors. Time advances only by the steps the tests pass in, which are chosen to fall at
 * known points of the cycle and the fade.
 */
#include "core/effects/Shake.h"
#include "core/effects/TransformShaker.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

using LGF::Shake;
using platform::Vector2;

namespace {

constexpr auto LINEAR_FADE = Shake::ShakeFade::LINEAR;
constexpr auto STEPPED = Shake::ShakeMovement::STEPPED;

class ShakeTest : public ::testing::Test {
protected:
    // Seeding before each test keeps the results independent of the order in which tests run.
    void SetUp() override { platform::Random::InitState(1234); }
    Shake shake;
};

// A duration of zero does not start a shake at all, so a following update finds nothing to move.
TEST_F(ShakeTest, DurationZeroStaysIdle)
{
    shake.StartShake(1.0f, 0.1f, 0.0f, LINEAR_FADE, STEPPED);
    EXPECT_FALSE(shake.IsShaking());
    shake.UpdateShake(0.05f);
    EXPECT_EQ(shake.Offset(), Vector2::Zero());
}

TEST_F(ShakeTest, SteppedMovementJumpsToEachTargetAQuarterTurnOrMoreApart)
{
    shake.StartShake(1.0f, 0.1f, 10.0f, Shake::ShakeFade::NONE, STEPPED);
    // The half-period first step puts later samples at 0.15, 0.25 and so on, in the middle of each
    // cycle, where rounding cannot push a sample into its neighbour.
    shake.UpdateShake(0.05f);
    Vector2 previous = shake.Offset();
    EXPECT_NEAR(previous.Magnitude(), 1.0f, 1e-5f);
    for (int cycle = 0; cycle < 20; ++cycle) {
        shake.UpdateShake(0.1f); // a new cycle each step
        const Vector2 now = shake.Offset();
        EXPECT_NEAR(now.Magnitude(), 1.0f, 1e-5f); // no fade: full length, no easing in between
        // For two vectors of length 1 the dot product is the cosine of the angle between them, so
        // a value of at most 0 means 90 degrees or more.
        EXPECT_LE(Vector2::Dot(previous, now), 1e-5f);
        previous = now;
    }
}

TEST_F(ShakeTest, ASecondStartKeepsTheCycleAndRestartsTheFade)
{
    shake.StartShake(1.0f, 0.1f, 1.0f, LINEAR_FADE, STEPPED);
    shake.UpdateShake(0.05f);
    EXPECT_NEAR(shake.Offset().Magnitude(), 1.0f, 1e-5f); // the first cycle starts at fade 1
    shake.UpdateShake(0.4f);                               // a cycle at 0.45 s of 1 s
    // The fade is taken when a cycle begins: at 0.45 s of 1 s the linear fade leaves 1 - 0.45 =
    // 0.55.
    EXPECT_NEAR(shake.Offset().Magnitude(), 0.55f, 1e-5f);
    const Vector2 kept = shake.Offset();
    shake.StartShake(2.0f, 0.1f, 1.0f, LINEAR_FADE, STEPPED);
    shake.UpdateShake(0.01f);
    // The new magnitude does not show yet, because the running cycle keeps its target until it
    // ends. This avoids a jump when shakes overlap.
    EXPECT_EQ(shake.Offset(), kept);
    shake.UpdateShake(0.1f); // the next cycle at 0.11 s of the restarted fade
    // The fade counts from the second start, so the elapsed time is 0.01 + 0.1 = 0.11 s and the
    // length 2 * (1 - 0.11) = 1.78.
    EXPECT_NEAR(shake.Offset().Magnitude(), 2.0f * 0.89f, 1e-4f);
}

TEST_F(ShakeTest, LinearMovementInterpolatesAndTheEndZeroesTheOffset)
{
    shake.StartShake(1.0f, 0.2f, 0.5f, Shake::ShakeFade::NONE, Shake::ShakeMovement::LINEAR);
    shake.UpdateShake(0.1f); // half-way from zero to the first target
    EXPECT_NEAR(shake.Offset().Magnitude(), 0.5f, 1e-5f);
    for (int i = 0; i < 4; ++i) shake.UpdateShake(0.1f);
    // Five steps of 0.1 s have used up the 0.5 s duration, yet the shake is still on: the end is
    // noticed at the start of the following update.
    EXPECT_TRUE(shake.IsShaking());
    EXPECT_GT(shake.Offset().Magnitude(), 0.0f);
    shake.UpdateShake(0.1f); // total reached the duration at the last step: ends now
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), Vector2::Zero());
}

TEST_F(ShakeTest, TheSameSeedGivesTheSameShake)
{
    auto run = [] {
        platform::Random::InitState(99);
        Shake s;
        s.StartShake(1.0f, 0.1f, 1.0f, Shake::ShakeFade::COS, Shake::ShakeMovement::COS);
        // Seven steps reach 0.49 s of a 1 s shake, so the compared offsets come from a shake still
        // running and not from the zero left after its end.
        for (int i = 0; i < 7; ++i) s.UpdateShake(0.07f);
        return s.Offset();
    };
    // Each run seeds again and uses its own Shake, so the second starts from the same state and
    // must match exactly.
    EXPECT_EQ(run(), run());
}

TEST(TransformShakerTest, ShakesAboutTheStartAndStopsAfterItsTime)
{
    platform::EngineOptions options;
    options.headless = true;
    platform::Engine engine(options);
    platform::Random::InitState(5);
    platform::SceneObject& object = engine.GetScene().CreateObject("shaken");
    object.GetTransform().SetLocalPosition({3, 4, 7});
    // The shaker is created after the object is placed, and the offsets are measured around that
    // place, (3, 4).
    LGF::TransformShaker shaker(object.GetTransform());
    engine.RunFrame(0.1f);
    engine.GetScheduler().Start(shaker.Shake(1.0f, 0.1f, 0.3f, Shake::ShakeFade::NONE, STEPPED));
    for (int i = 0; i < 2; ++i) {
        // The first pass reads the position before another frame has run, so starting the shake
        // must already have applied its first step. Only x and y move; z stays at 7.
        const platform::Vector3 p = object.GetTransform().LocalPosition();
        EXPECT_NEAR(Vector2::Distance({p.x, p.y}, {3, 4}), 1.0f, 1e-4f);
        EXPECT_EQ(p.z, 7.0f);
        engine.RunFrame(0.1f);
    }
    const platform::Vector3 last = object.GetTransform().LocalPosition();
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.1f);
    EXPECT_EQ(object.GetTransform().LocalPosition(), last); // ended; the last position stays
}

} // namespace
