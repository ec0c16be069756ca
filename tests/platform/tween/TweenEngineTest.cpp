/*
 * Runs tweens on a scene object in a headless engine and checks values after exact frame counts. A
 * call such as MoveX starts a tween and returns a handle on which ease, loop, delay and completion
 * are set; RunFrame then advances it. With steps of 0.05 s a tween of one second takes 20 frames,
 * from which the expected positions follow. Cancelled tweens, destroyed targets and callbacks that
 * change the scene are covered too.
 */
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace platform;

namespace {

constexpr float FRAME = 0.05f;


class TweenEngineTest : public ::testing::Test {
protected:
    // The engine comes first because the references below are taken from it during construction.
    Engine engine{platform::EngineOptions::Headless()};
    TweenEngine& tweens = engine.Tweens();
    SceneObject& target = engine.GetScene().CreateObject("Target");
    Transform& transform = target.GetTransform();

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.RunFrame(FRAME);
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(TweenEngineTest, EveryKindReachesItsTargetAtItsEndTime)
{
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<Vector3()> read;
        Vector3 expected;
    };
    // The lambdas run only when the loop calls them, after the target has been reset. Axes that a
    // tween leaves alone keep their start value: 0 for position, 1 for scale.
    const Case cases[] = {
        {"Move", [&] { return tweens.Move(target, {2, 4, 6}, 1.0f); }, [&] { return transform.Position(); }, {2, 4, 6}},
        {"MoveY", [&] { return tweens.MoveY(target, 3, 1.0f); }, [&] { return transform.Position(); }, {0, 3, 0}},
        {"MoveLocalX", [&] { return tweens.MoveLocalX(target, -5, 1.0f); }, [&] { return transform.LocalPosition(); }, {-5, 0, 0}},
        {"Scale", [&] { return tweens.Scale(target, {2, 3, 1}, 1.0f); }, [&] { return transform.LocalScale(); }, {2, 3, 1}},
        {"ScaleZ", [&] { return tweens.ScaleZ(target, 4, 1.0f); }, [&] { return transform.LocalScale(); }, {1, 1, 4}},
        {"RotateZ", [&] { return tweens.Rotate(target, {0, 0, 90}, 1.0f); },
         [&] { return Vector3{0, 0, transform.EulerAngles().z}; }, {0, 0, 90}},
        {"RotateAround", [&] { return tweens.RotateAround(target, Vector3::Forward(), 45, 1.0f); },
         [&] { return Vector3{0, 0, transform.EulerAngles().z}; }, {0, 0, 45}},
    };
    for (const bool unscaled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (unscaled ? " unscaled" : " scaled"));
            engine.GetTime().SetTimeScale(0.5f);
            transform.SetLocalPosition({});
            transform.SetLocalScale(Vector3::One());
            transform.SetLocalRotation({});
            bool done = false;
            c.start().SetIgnoreTimeScale(unscaled).SetOnComplete([&] { done = true; });
            // One second of tween time is 20 frames unscaled, 40 at half speed.
            const int frames = unscaled ? 20 : 40;
            // One frame short of the end the callback must not have run; unscaled, that is 19 *
            // 0.05 = 0.95 s. The last frame completes the tween, so none is left over for the next
            // case.
            Frames(frames - 1);
            EXPECT_FALSE(done);
            Frames(1);
            EXPECT_TRUE(done);
            ExpectNear(c.read(), c.expected, 1e-3f);
        }
    }
}

TEST_F(TweenEngineTest, DefaultEaseComesFromTheInstalledEvaluator)
{
    // The last argument makes ease 2 the default. Half way, t = 0.5 gives 0.5 * 1.5 = 0.75. The
    // second tween starts from there with ease 1, which is linear here, and is at 0.375 half way
    // to 0.
    tweens.SetEaseEvaluator([](int id, float t, float) { return id == 2 ? t * (2.0f - t) : t; }, 2);
    tweens.MoveX(target, 1, 1.0f);
    Frames(10);
    EXPECT_NEAR(transform.Position().x, 0.75f, 1e-4f);
    tweens.Cancel(target);
    tweens.MoveX(target, 0, 1.0f).SetEase(1);
    Frames(10);
    EXPECT_NEAR(transform.Position().x, 0.375f, 1e-4f);
}

TEST_F(TweenEngineTest, PingPongWithAnEvenCountEndsWhereItStarted)
{
    transform.SetPosition({1, 0, 0});
    bool done = false;
    // The count is in legs, not round trips: 1 to 5, back, to 5, back, at 10 frames each.
    tweens.MoveX(target, 5, 0.5f).SetLoopPingPong(4).SetOnComplete([&] { done = true; });
    Frames(30);
    EXPECT_FALSE(done);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-4f) << "after three legs it is at the far end";
    Frames(10);
    EXPECT_TRUE(done);
    EXPECT_NEAR(transform.Position().x, 1.0f, 1e-4f);
}

TEST_F(TweenEngineTest, RestartLoopsJumpBackToTheStart)
{
    int completions = 0;
    tweens.MoveX(target, 10, 0.5f).SetLoopRestart(2).SetOnComplete([&] { ++completions; });
    // One pass of 10 frames plus 2 frames of the second: 0.2 * 10 = 2.
    Frames(12);
    EXPECT_NEAR(transform.Position().x, 2.0f, 1e-3f);
    Frames(8);
    EXPECT_NEAR(transform.Position().x, 10.0f, 1e-3f);
    // Runs on past the end to show that completion comes once for the whole loop, not once per
    // pass.
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, CancelByObjectWithAndWithoutCompleting)
{
    int completed = 0;
    tweens.MoveX(target, 10, 1.0f).SetOnComplete([&] { ++completed; });
    tweens.DelayedCall(&target, 0.5f, [&] { ++completed; });
    Frames(5);
    tweens.Cancel(target, false);
    // Another 1.5 s, past the end of both the move and the delayed call, so a callback that
    // survived the cancel would show.
    Frames(30);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(transform.Position().x, 2.5f, 1e-3f) << "a cancelled tween stays where it was";

    tweens.MoveX(target, 0, 1.0f).SetOnComplete([&] { ++completed; });
    // No frame runs before the next check, so the callback must run inside Cancel itself.
    tweens.Cancel(target, true);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.IsTweening(target));
}

TEST_F(TweenEngineTest, PauseAndResumeByObject)
{
    tweens.MoveX(target, 1, 1.0f).SetEase(1);
    // These 4 frames and the 16 after the resume make up the full 20; the 10 paused ones count for
    // nothing.
    Frames(4);
    tweens.Pause(target);
    Frames(10);
    EXPECT_NEAR(transform.Position().x, 0.2f, 1e-4f);
    tweens.Resume(target);
    Frames(16);
    EXPECT_NEAR(transform.Position().x, 1.0f, 1e-4f);
}

TEST_F(TweenEngineTest, DelayedCallOfADestroyedObjectNeverRuns)
{
    bool ran = false;
    SceneObject& doomed = engine.GetScene().CreateObject("Doomed");
    tweens.DelayedCall(&doomed, 0.2f, [&] { ran = true; });
    tweens.MoveX(doomed, 3, 0.2f);
    // Destroyed before the first frame; the 0.5 s that follow go past the 0.2 s of both the call
    // and the move.
    engine.GetScene().Destroy(doomed);
    Frames(10);
    EXPECT_FALSE(ran);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, ACompletionMayDestroyItsTargetAndStartNewTweens)
{
    SceneObject& doomed = engine.GetScene().CreateObject("Doomed");
    bool followUpRan = false;
    // The callback runs while a frame is in progress, so the engine must cope with losing a target
    // and gaining a tween in the middle of its work.
    tweens.MoveX(doomed, 3, 0.1f).SetOnComplete([&] {
        engine.GetScene().Destroy(doomed);
        tweens.DelayedCall(nullptr, 0.1f, [&] { followUpRan = true; });
    });
    // This tween would still be running after 10 frames, or 0.5 s, so an active count of 0 shows
    // that it went with its target.
    tweens.ScaleX(doomed, 2, 1.0f);
    Frames(10);
    EXPECT_TRUE(followUpRan);
    EXPECT_EQ(engine.GetScene().Find("Doomed"), nullptr);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, ZeroTimeValueTweenCompletesAtOnceWithOneUpdate)
{
    std::vector<float> updates;
    bool done = false;
    // With no duration there is no progress to divide by; the one update carries the end value 7,
    // and the start value 0 is not reported.
    tweens.Value(nullptr, 0.0f, 7.0f, 0.0f, [&](float v) { updates.push_back(v); }).SetOnComplete([&] { done = true; });
    Frames(1);
    EXPECT_EQ(updates, std::vector<float>{7.0f});
    EXPECT_TRUE(done);
    Frames(3);
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(TweenEngineTest, DelayCountsBeforeTheStartValueIsTaken)
{
    tweens.MoveX(target, 4, 0.5f).SetDelay(0.5f).SetEase(1);
    Frames(5);
    transform.SetPosition({2, 0, 0}); // moved by something else while the tween waits
    Frames(5);
    EXPECT_NEAR(transform.Position().x, 2.0f, 1e-4f);
    // Half of the 0.5 s move from 2 to 4 gives 3. A start value of 0, taken when MoveX was called,
    // would have given 2.
    Frames(5);
    EXPECT_NEAR(transform.Position().x, 3.0f, 1e-4f);
}
