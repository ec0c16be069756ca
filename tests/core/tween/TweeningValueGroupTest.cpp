/*
 * Drives tweened values through a running group by hand, with a clock the tests advance
 * themselves. Starting a tween takes its first step at once, using the clock's current frame time,
 * and joins the group; later steps come from the group's update until the time is passed, when the
 * exact target is delivered and the value leaves. The callbacks record what arrives, so the tests
 * can count steps as well as compare values.
 */
#include "core/tween/TweeningFloat.h"
#include "core/tween/TweeningVector2.h"
#include "core/tween/TweeningVector4.h"
#include "platform/engine/Time.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace LGF;

namespace {

class TweeningValueGroupTest : public ::testing::Test {
protected:
    platform::Time time;
    TweeningValueGroup group{time};

    // The clock moves first because the update steps tweens by the time of the current frame.
    void Frame(float dt)
    {
        time.BeginFrame(dt);
        group.UpdateRunning();
    }
};

TEST_F(TweeningValueGroupTest, ZeroTimeOrSameTargetCompletesAtOnceWithOneUpdate)
{
    struct Case {
        float start;
        float target;
        float time;
    };
    // Zero time, negative time, and equal ends with time to spare.
    const Case cases[] = {{0, 5, 0}, {0, 5, -1}, {3, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " over " << c.time);
        std::vector<float> updates;
        TweeningFloat value(c.start, [&](float v) { updates.push_back(v); }, group);
        value.Tween(c.target, c.time);
        EXPECT_EQ(updates, std::vector<float>{c.target});
        EXPECT_EQ(group.NumRunning(), 0);
        EXPECT_EQ(value.Current(), c.target);
    }
}

TEST_F(TweeningValueGroupTest, ARunUpdatesEachFrameAndEndsOnTheExactTarget)
{
    std::vector<float> updates;
    TweeningFloat value(0, [&](float v) { updates.push_back(v); }, group);
    time.BeginFrame(0.25f);
    value.Tween(std::nullopt, 10.0f, 1.0f); // the first step runs at once
    EXPECT_EQ(group.NumRunning(), 1);
    Frame(0.25f);
    Frame(0.25f);
    Frame(0.25f); // prog reaches the time exactly: still the formula
    Frame(0.25f); // past the time: completes
    // The first step gives 10 * 0.25 = 2.5. The fourth lands on the time itself and stays in the
    // group, so 10 arrives twice: once by the formula, once on completion.
    EXPECT_EQ(updates, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_EQ(group.NumRunning(), 0);
}

TEST_F(TweeningValueGroupTest, SwapRemovalSkipsTheMovedTweenForThatFrame)
{
    int shortUpdates = 0;
    int longUpdates = 0;
    time.BeginFrame(0.1f);
    TweeningFloat shortOne(0, [&](float) { ++shortUpdates; }, group);
    TweeningFloat longOne(0, [&](float) { ++longUpdates; }, group);
    // Started first, so it takes slot 0. Its own first step uses 0.1 of the 0.15, and the next
    // frame takes it past the end.
    shortOne.Tween(1.0f, 0.15f);
    longOne.Tween(1.0f, 10.0f);
    ASSERT_EQ(group.NumRunning(), 2);
    // Starting already counted one step for each.
    shortUpdates = longUpdates = 0;
    Frame(0.1f); // short completes in slot 0; long moves there and is not stepped
    EXPECT_EQ(shortUpdates, 1);
    EXPECT_EQ(longUpdates, 0);
    EXPECT_EQ(group.NumRunning(), 1);
    Frame(0.1f);
    EXPECT_EQ(longUpdates, 1);
}

TEST_F(TweeningValueGroupTest, RunningListMembership)
{
    time.BeginFrame(0.1f);
    std::vector<float> updates;
    TweeningFloat value(0, [&](float v) { updates.push_back(v); }, group);
    value.Tween(1.0f, 1.0f);
    // Adding a running tween again succeeds without taking a second slot.
    EXPECT_TRUE(group.AddToRunning(&value));
    EXPECT_EQ(group.NumRunning(), 1);
    updates.clear();
    value.InitValue(4.0f); // stops without a callback
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(group.NumRunning(), 0);
    EXPECT_EQ(value.Current(), 4.0f);
    group.RemoveFromRunning(&value);
    EXPECT_EQ(group.NumRunning(), 0);
    value.Tween(std::nullopt, 6.0f, 1.0f); // from the current value
    // A tenth of the way from 4 to 6: 4 + 2 * 0.1 = 4.2.
    EXPECT_NEAR(updates.back(), 4.2f, 1e-5f);
}

TEST_F(TweeningValueGroupTest, AThirtyThirdTweenIsRefusedAndArrivesAtOnce)
{
    time.BeginFrame(0.1f);
    // The group is given addresses, so each value is held by pointer and stays put as the vector
    // grows.
    std::vector<std::unique_ptr<TweeningFloat>> values;
    for (int i = 0; i < TweeningValueGroup::CAPACITY; ++i) {
        values.push_back(std::make_unique<TweeningFloat>(0.0f, nullptr, group));
        values.back()->Tween(1.0f, 5.0f);
    }
    EXPECT_EQ(group.NumRunning(), 32);
    platform::LogCapture log;
    float last = -1;
    TweeningFloat extra(0.0f, [&](float v) { last = v; }, group);
    extra.Tween(1.0f, 5.0f);
    EXPECT_EQ(log.Count("TweeningValueGroup: all 32 slots are running; tween refused"), 1u);
    EXPECT_EQ(group.NumRunning(), 32);
    EXPECT_EQ(last, 1.0f);
    EXPECT_FALSE(group.IsRunning(&extra));
}

TEST_F(TweeningValueGroupTest, VectorFormsTreatNearlyEqualEndsAsEqual)
{
    time.BeginFrame(0.5f);
    int updates = 0;
    TweeningVector2 v2({1, 1}, [&](platform::Vector2) { ++updates; }, group);
    // The ends differ by about 0.000001 in y, which counts as equal, so the single update is the
    // completion.
    v2.Tween(platform::Vector2{1.0f, 1.000001f}, 1.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(group.NumRunning(), 0);
    platform::Vector4 seen{};
    TweeningVector4 v4({0, 0, 0, 0}, [&](platform::Vector4 v) { seen = v; }, group);
    v4.Tween(platform::Vector4{2, 4, 6, 8}, 1.0f);
    // Half of the one second goes in the first step, so each part is halfway.
    EXPECT_EQ(seen, (platform::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(group.NumRunning(), 1);
}

} // namespace
