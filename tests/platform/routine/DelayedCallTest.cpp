/*
 * Checks when the scheduler runs one-off and periodic calls and when it drops them. Calls are
 * registered on a fresh scheduler, then RunFrames passes through physics step, frame and delayed
 * calls, and each call leaves a mark of the form name@frame:phase. Comparing the whole list of
 * marks checks order, frame and number of runs together. Tests that need exact times drive
 * RunFrame, which advances the clock, and then RunDelayedCalls, which runs what is due.
 */
#include "tests/platform/routine/RoutineTestSupport.h"

#include "platform/log/LogCapture.h"
#include "platform/routine/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using routine_testing::RunFrames;
using routine_testing::Timeline;

namespace {

// `unscaled` picks which of the two clocks counts `seconds` down; `expectedFrame` counts from 1.
struct DelayCase {
    const char* name;
    float seconds;
    bool unscaled;
    int expectedFrame;
};

class DelayedCalls : public testing::TestWithParam<DelayCase> {};

// A delay that falls between frames runs in the first frame at or past it: 0.6 scaled seconds are
// passed at 0.75, in frame 3. Zero and negative delays are due at once but still wait for the
// first pass.
TEST_P(DelayedCalls, RunOnceWhenAccumulatedTimeReachesThem)
{
    const DelayCase& c = GetParam();
    Scheduler scheduler;
    Timeline t;
    const DelayedCallHandle handle = scheduler.Delay(c.seconds, [&t] { t.Mark("call"); }, 0, c.unscaled);
    EXPECT_TRUE(handle.IsPending());
    // Eight frames go well past the latest expected one, 4, so a second run would add a mark and
    // fail the comparison.
    RunFrames(scheduler, t, 8);
    EXPECT_EQ(t.marks, (std::vector<std::string>{fmt::format("call@{}:calls", c.expectedFrame)}));
    EXPECT_FALSE(handle.IsPending());
    EXPECT_EQ(scheduler.PendingCallCount(), 0u);
}

// Time scale 0.5: 0.25 scaled and 0.5 unscaled seconds a frame.
INSTANTIATE_TEST_SUITE_P(Table, DelayedCalls,
                         testing::Values(DelayCase{"Scaled", 1.0f, false, 4}, DelayCase{"Unscaled", 1.0f, true, 2},
                                         DelayCase{"Zero", 0.0f, false, 1}, DelayCase{"Negative", -3.0f, true, 1},
                                         DelayCase{"BetweenFrames", 0.6f, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both inner calls are already due when they are added during frame 1's pass, yet that pass must
// not pick them up. Otherwise a call that reschedules itself with zero delay would keep one pass
// going forever. In frame 2 they run in the order they were added.
TEST(DelayedCall, ACallScheduledByACallRunsNoEarlierThanTheNextFrame)
{
    Scheduler scheduler;
    Timeline t;
    scheduler.Delay(0.0f, [&] {
        t.Mark("first");
        scheduler.Delay(0.0f, [&] { t.Mark("second"); });
        scheduler.Periodic(0.0f, [&] { t.Mark("periodic"); });
    });
    RunFrames(scheduler, t, 2);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"first@1:calls", "second@2:calls", "periodic@2:calls"}));
}

TEST(DelayedCall, CancelByHandleAlsoFromInsideThePeriodicCall)
{
    Scheduler scheduler;
    Timeline t;
    DelayedCallHandle cancelled = scheduler.Delay(0.5f, [&] { t.Mark("cancelled"); });
    // Declared before the call exists so that the lambda can refer to it; the assignment below
    // fills it before the first pass.
    DelayedCallHandle periodic;
    int runs = 0;
    // The second run cancels the call that is being executed. The function still finishes, and
    // frames 3 to 5 add no run.
    periodic = scheduler.Periodic(0.0f, [&] {
        if (++runs == 2)
            periodic.Cancel();
    });
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.IsPending());
    RunFrames(scheduler, t, 5);
    EXPECT_TRUE(t.marks.empty());
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(periodic.IsPending());
    EXPECT_EQ(scheduler.PendingCallCount(), 0u);
}

TEST(DelayedCall, CancelCallsOwnedByCancelsOnlyThatOwnersCalls)
{
    Scheduler scheduler;
    Timeline t;
    scheduler.Delay(0.25f, [&] { t.Mark("owned delay"); }, 5);
    // The last argument of Periodic selects physics steps, while in the same place Delay takes the
    // choice of unscaled time. Owner 5 thus has one call of each sort, and cancelling must find
    // both.
    scheduler.Periodic(0.0f, [&] { t.Mark("owned step"); }, 5, true);
    scheduler.Delay(0.25f, [&] { t.Mark("other owner"); }, 6);
    scheduler.Delay(0.25f, [&] { t.Mark("no owner"); });
    scheduler.CancelCallsOwnedBy(0); // "no owner" is nobody's id
    scheduler.CancelCallsOwnedBy(5);
    EXPECT_EQ(scheduler.PendingCallCount(), 2u);
    RunFrames(scheduler, t, 2);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"other owner@1:calls", "no owner@1:calls"}));
}

// With 0.25 scaled seconds a frame, 0.5 is due in frames 2 and 4; with steps of 0.02, 0.04 is due
// in every second step. Calls due in the same pass run in the order they were added, and the step
// comes before the frame's calls.
TEST(DelayedCall, PeriodicCallsKeepTheirCadenceInFramesAndPhysicsSteps)
{
    Scheduler scheduler;
    Timeline t;
    scheduler.Periodic(0.5f, [&] { t.Mark("half second"); });
    scheduler.Periodic(0.0f, [&] { t.Mark("every step"); }, 0, true);
    scheduler.Periodic(0.04f, [&] { t.Mark("two steps"); }, 0, true);
    RunFrames(scheduler, t, 4);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"every step@1:step", "every step@2:step", "two steps@2:step",
                                                 "half second@2:calls", "every step@3:step", "every step@4:step",
                                                 "two steps@4:step", "half second@4:calls"}));
}

TEST(DelayedCall, APeriodicCallRunsOnceAPassAndSkipsMissedPeriods)
{
    Scheduler scheduler;
    int runs = 0;
    // 0.25 and 0.125 are exact in binary, so the due times below are met without rounding.
    scheduler.Periodic(0.25f, [&] { ++runs; });
    // The clock jumps to 1.0, past the due times 0.25, 0.5, 0.75 and 1.0. They are answered by a
    // single run and the next due time stays on the grid, at 1.25.
    scheduler.RunFrame(1.0f, 1.0f); // four periods in one frame
    scheduler.RunDelayedCalls();
    EXPECT_EQ(runs, 1);
    scheduler.RunFrame(0.125f, 0.125f); // next due at 1.25
    scheduler.RunDelayedCalls();
    EXPECT_EQ(runs, 1);
    scheduler.RunFrame(0.125f, 0.125f);
    scheduler.RunDelayedCalls();
    EXPECT_EQ(runs, 2);
}

TEST(DelayedCall, AThrowingCallIsLoggedAndEndsOnlyThatCall)
{
    LogCapture capture;
    Scheduler scheduler;
    Timeline t;
    const DelayedCallHandle thrower = scheduler.Periodic(0.0f, [] { throw std::runtime_error("broken call"); });
    scheduler.Periodic(0.0f, [&] { t.Mark("healthy"); });
    RunFrames(scheduler, t, 2);
    // Counted over two frames: a call kept after its exception would have logged twice.
    EXPECT_EQ(capture.Count("Scheduler: an exception ended a delayed call: broken call"), 1u);
    EXPECT_FALSE(thrower.IsPending());
    EXPECT_EQ(t.marks, (std::vector<std::string>{"healthy@1:calls", "healthy@2:calls"}));
}

TEST(DelayedCall, BadInputIsRefusedWithALogLine)
{
    LogCapture capture;
    Scheduler scheduler;
    // An empty function yields a handle that is not pending instead of an exception.
    EXPECT_FALSE(scheduler.Delay(1.0f, {}).IsPending());
    EXPECT_TRUE(capture.Contains("Scheduler: a delayed call without a function was ignored"));
    int runs = 0;
    scheduler.Periodic(-1.0f, [&] { ++runs; });
    EXPECT_TRUE(capture.Contains("Scheduler: periodic call with period -1 runs every pass"));
    // No time passes in this frame, so the run shows that a negative period behaves like period 0.
    scheduler.RunFrame(0.0f, 0.0f);
    scheduler.RunDelayedCalls();
    EXPECT_EQ(runs, 1);
}

// The handle is declared outside the scope, so it is used after the scheduler's destruction. It
// must then report nothing pending, and Cancel must do nothing rather than reach for the
// scheduler.
TEST(DelayedCall, HandlesOutliveTheScheduler)
{
    DelayedCallHandle handle;
    {
        Scheduler scheduler;
        handle = scheduler.Delay(1.0f, [] {});
        EXPECT_TRUE(handle.IsPending());
    }
    EXPECT_FALSE(handle.IsPending());
    handle.Cancel();
}

} // namespace
