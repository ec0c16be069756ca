/*
 * Checks in which frame and phase a suspended coroutine goes on, and how stopping, exceptions and
 * destruction end it. Small routines mark a Timeline around their waits while RunFrames drives the
 * scheduler, so the list of marks shows the path control took. Probes placed in the coroutine
 * frames count destroyed locals, which shows that a frame was really freed. Several routines take
 * a handle by reference because it is assigned only after Start has returned; they must wait once
 * before using it.
 */
#include "tests/platform/routine/RoutineTestSupport.h"

#include "platform/log/LogCapture.h"
#include "platform/routine/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using routine_testing::DestructionProbe;
using routine_testing::RunFrames;
using routine_testing::Timeline;

namespace {

// The wait is a by-value parameter, so it lives in the coroutine frame across the suspension. The
// Timeline is held by reference and must outlive the routine. Given a Routine as the wait, this
// becomes a caller awaiting a callee.
template <typename Wait>
Routine MarkAround(Timeline& t, Wait wait)
{
    t.Mark("before");
    co_await std::move(wait);
    t.Mark("after");
}

// Never suspends; the co_return is what makes this function a coroutine.
Routine EndsAtOnce(Timeline& t)
{
    t.Mark("callee");
    co_return;
}

// The mark follows the wait, so it shows that the callee finished before its caller went on, even
// within one frame.
Routine CalleeWaitingFrames(Timeline& t, int frames)
{
    co_await Frames{frames};
    t.Mark("callee end");
}

Routine CalleeWaitingSeconds(Timeline& t, float seconds)
{
    co_await Seconds{seconds};
    t.Mark("callee end");
}

// `make` builds the routine inside the test because it needs that test's Timeline. `expected` is
// the complete list of marks, and `firstPhysicsFrame` delays the first physics step.
struct WaitCase {
    std::string name;
    std::function<Routine(Timeline&)> make;
    std::vector<std::string> expected;
    int firstPhysicsFrame = 1;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// object's raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaits : public testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheExpectedFrameAndSegment)
{
    const WaitCase& c = GetParam();
    Scheduler scheduler;
    Timeline t;
    const RoutineHandle handle = scheduler.Start(c.make(t));
    // Started routines run synchronously up to their first wait.
    ASSERT_FALSE(t.marks.empty());
    EXPECT_EQ(t.marks.front(), "before@0:start");
    // The latest expected resume is in frame 4, so after eight frames each of these routines must
    // have ended.
    RunFrames(scheduler, t, 8, c.firstPhysicsFrame);
    EXPECT_EQ(t.marks, c.expected);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// Waits that are already fulfilled (zero frames, zero seconds, a settled condition) do not
// suspend, so "after" is still marked in frame 0. A callee does not run when it is created but
// when it is awaited: "before" precedes "callee" although EndsAtOnce(t) is evaluated first. When a
// callee ends, its caller goes on in the same frame and phase, as with 0.5 s at 0.25 s a frame,
// where both marks fall in frame 2.
const std::vector<WaitCase> kWaitCases = {
    {"NextFrame", [](Timeline& t) { return MarkAround(t, NextFrame{}); }, {"before@0:start", "after@1:frame"}},
    {"Frames3", [](Timeline& t) { return MarkAround(t, Frames{3}); }, {"before@0:start", "after@3:frame"}},
    {"Frames0DoesNotWait", [](Timeline& t) { return MarkAround(t, Frames{0}); }, {"before@0:start", "after@0:start"}},
    // Time scale 0.5: one scaled second takes four frames, one real second two.
    {"SecondsScaled", [](Timeline& t) { return MarkAround(t, Seconds{1.0f}); }, {"before@0:start", "after@4:frame"}},
    {"SecondsRealtime", [](Timeline& t) { return MarkAround(t, SecondsRealtime{1.0f}); },
     {"before@0:start", "after@2:frame"}},
    {"SecondsZeroDoesNotWait", [](Timeline& t) { return MarkAround(t, Seconds{0.0f}); },
     {"before@0:start", "after@0:start"}},
    {"UntilAlreadyTrue", [](Timeline& t) { return MarkAround(t, Until{[] { return true; }}); },
     {"before@0:start", "after@0:start"}},
    {"UntilLater", [](Timeline& t) { return MarkAround(t, Until{[&t] { return t.frame >= 3; }}); },
     {"before@0:start", "after@3:frame"}},
    {"WhileAlreadyFalse", [](Timeline& t) { return MarkAround(t, While{[] { return false; }}); },
     {"before@0:start", "after@0:start"}},
    {"WhileLater", [](Timeline& t) { return MarkAround(t, While{[&t] { return t.frame < 2; }}); },
     {"before@0:start", "after@2:frame"}},
    {"NextPhysicsStep", [](Timeline& t) { return MarkAround(t, NextPhysicsStep{}); },
     {"before@0:start", "after@1:step"}},
    // Frames without a physics step never resume it.
    {"NextPhysicsStepOnlyInASteps", [](Timeline& t) { return MarkAround(t, NextPhysicsStep{}); },
     {"before@0:start", "after@3:step"}, 3},
    {"CalleeEndingAtOnceResumesCallerAtOnce", [](Timeline& t) { return MarkAround(t, EndsAtOnce(t)); },
     {"before@0:start", "callee@0:start", "after@0:start"}},
    {"CalleeWaitingFramesResumesCallerInItsLastFrame",
     [](Timeline& t) { return MarkAround(t, CalleeWaitingFrames(t, 2)); },
     {"before@0:start", "callee end@2:frame", "after@2:frame"}},
    {"CalleeWaitingSeconds", [](Timeline& t) { return MarkAround(t, CalleeWaitingSeconds(t, 0.5f)); },
     {"before@0:start", "callee end@2:frame", "after@2:frame"}},
};

INSTANTIATE_TEST_SUITE_P(Table, RoutineWaits, testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return info.param.name; });

// The condition counts its own evaluations and turns true on the third.
Routine WaitUntilCounted(int& tests, int& resumes)
{
    co_await Until{[&tests] { return ++tests >= 3; }};
    ++resumes;
}

TEST(Routine, ConditionIsTestedAtOnceThenOnceAFrame)
{
    Scheduler scheduler;
    Timeline t;
    int tests = 0;
    int resumes = 0;
    scheduler.Start(WaitUntilCounted(tests, resumes));
    // The first evaluation took place inside Start, before any frame.
    EXPECT_EQ(tests, 1);
    RunFrames(scheduler, t, 1);
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(resumes, 0);
    RunFrames(scheduler, t, 1);
    EXPECT_EQ(resumes, 1);
    RunFrames(scheduler, t, 3);
    // The third evaluation, in frame 2, was true; the three extra frames must not evaluate the
    // condition again.
    EXPECT_EQ(tests, 3);
}

// Endless: it ends when it is stopped or the scheduler is destroyed.
Routine LoopOnNextFrame(Timeline& t, const char* name)
{
    for (;;) {
        co_await NextFrame{};
        t.Mark(name);
    }
}

// Without BeginFrame, a NextFrame wait begun before RunFrame is resumed by that very RunFrame.
// BeginFrame opens the frame first, so waits begun after it belong to that frame and RunFrame
// passes over them. Frame numbers are set by hand because RunFrames does not call BeginFrame; the
// phase therefore stays "start".
TEST(Routine, BeginFrameMakesAWaitBegunInUpdateCountFromTheNextFrame)
{
    Scheduler scheduler;
    Timeline t;
    int tests = 0;
    int resumes = 0;
    scheduler.BeginFrame();
    t.frame = 1;
    scheduler.Start(MarkAround(t, NextFrame{}));
    scheduler.Start(WaitUntilCounted(tests, resumes));
    scheduler.RunFrame(0.1f, 0.1f);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"before@1:start"}));
    EXPECT_EQ(tests, 1); // already tested this frame
    scheduler.BeginFrame();
    t.frame = 2;
    scheduler.RunFrame(0.1f, 0.1f);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"before@1:start", "after@2:start"}));
    EXPECT_EQ(tests, 2);
}

Routine StopsItself(RoutineHandle& self, Timeline& t, int& destroyed)
{
    DestructionProbe probe{&destroyed};
    // This wait is needed: `self` refers to the caller's variable, which receives its handle only
    // when Start returns.
    co_await NextFrame{};
    // The frame cannot be destroyed while its code is running, so Stop takes effect at the next
    // suspension. The mark records destroyed=0 to prove that the locals are still alive after
    // Stop.
    self.Stop();
    t.Mark(fmt::format("stopped, destroyed={}", destroyed));
    co_await NextFrame{};
    t.Mark("unreached");
}

TEST(Routine, StopFromInsideDestroysTheFrameOnceItSuspends)
{
    Scheduler scheduler;
    Timeline t;
    int destroyed = 0;
    RoutineHandle handle;
    // The handle is passed by reference while still empty and is filled by this same statement.
    handle = scheduler.Start(StopsItself(handle, t, destroyed));
    ASSERT_TRUE(handle.IsRunning());
    RunFrames(scheduler, t, 3);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"stopped, destroyed=0@1:frame"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// `self` is the handle of the outermost routine, not of this callee. Stopping it from here must
// end every level above as well.
Routine CalleeStoppingItsChain(RoutineHandle& self, int& destroyed)
{
    DestructionProbe probe{&destroyed};
    co_await NextFrame{};
    self.Stop();
    co_await NextFrame{};
}

// Takes the callee over by value, so destroying the caller's frame destroys the callee too. The
// probe counts this level separately from the callee's.
Routine CallerOf(Routine callee, Timeline& t, int& destroyed)
{
    DestructionProbe probe{&destroyed};
    co_await std::move(callee);
    t.Mark("caller resumed");
}

TEST(Routine, StopFromInsideACalleeEndsTheWholeChain)
{
    Scheduler scheduler;
    Timeline t;
    int destroyed = 0;
    RoutineHandle handle;
    handle = scheduler.Start(CallerOf(CalleeStoppingItsChain(handle, destroyed), t, destroyed));
    RunFrames(scheduler, t, 3);
    // One probe in the caller and one in the callee. The empty marks show that the caller was not
    // resumed when its callee was cut off.
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(t.marks.empty());
    EXPECT_FALSE(handle.IsRunning());
}

Routine WaitsLong(Timeline& t, int& destroyed)
{
    DestructionProbe probe{&destroyed};
    co_await Frames{100};
    t.Mark("callee resumed");
}

TEST(Routine, StoppingACallerDestroysTheCalleeItAwaits)
{
    Scheduler scheduler;
    Timeline t;
    int destroyed = 0;
    RoutineHandle handle = scheduler.Start(CallerOf(WaitsLong(t, destroyed), t, destroyed));
    RunFrames(scheduler, t, 2);
    // Nothing is running at this point, so both frames are destroyed inside Stop, before another
    // frame begins.
    scheduler.Stop(handle);
    EXPECT_EQ(destroyed, 2);
    // Runs far beyond the 100 frames of the wait, so an entry left behind for the callee would
    // come due here.
    RunFrames(scheduler, t, 200);
    EXPECT_TRUE(t.marks.empty());
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Routine StopsOther(RoutineHandle& other)
{
    co_await NextFrame{};
    other.Stop();
}

// The order of the starts matters: the stopper comes first and ends the victim while RunFrame is
// still going through the routines. Removing the victim then must not make the pass skip the
// routine behind it.
TEST(Routine, RoutineStoppedByAnotherDuringTheFrameIsNotResumed)
{
    Scheduler scheduler;
    Timeline t;
    int destroyed = 0;
    RoutineHandle victim;
    // `victim` is still empty here; the stopper reads it one frame later, when it has been
    // assigned.
    scheduler.Start(StopsOther(victim));
    victim = scheduler.Start(WaitsLong(t, destroyed));
    scheduler.Start(MarkAround(t, NextFrame{})); // after the victim in order: still resumed
    t.marks.clear();
    RunFrames(scheduler, t, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"after@1:frame"}));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

Routine StartsAnother(Scheduler& scheduler, Timeline& t)
{
    co_await NextFrame{};
    scheduler.Start(MarkAround(t, NextFrame{}));
}

// Start is called while RunFrame is in progress. The new routine runs to its first wait straight
// away, hence "before" in phase "frame", but its NextFrame wait counts from frame 2.
TEST(Routine, RoutineStartedDuringTheFrameRunsToItsFirstWaitButNotAgainThatFrame)
{
    Scheduler scheduler;
    Timeline t;
    scheduler.Start(StartsAnother(scheduler, t));
    RunFrames(scheduler, t, 1);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"before@1:frame"}));
    RunFrames(scheduler, t, 1);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"before@1:frame", "after@2:frame"}));
}

TEST(Routine, StopAllOwnedByStopsOnlyThatOwnersRoutines)
{
    Scheduler scheduler;
    Timeline t;
    scheduler.Start(LoopOnNextFrame(t, "a"), 7);
    scheduler.Start(LoopOnNextFrame(t, "b"), 7);
    scheduler.Start(LoopOnNextFrame(t, "c"), 8);
    scheduler.Start(LoopOnNextFrame(t, "d"));
    scheduler.StopAllOwnedBy(0); // "no owner" is nobody's id
    scheduler.StopAllOwnedBy(7);
    EXPECT_EQ(scheduler.RunningCount(), 2u);
    RunFrames(scheduler, t, 1);
    // Owner 8 and the routine without an owner remain and keep their start order.
    EXPECT_EQ(t.marks, (std::vector<std::string>{"c@1:frame", "d@1:frame"}));
}

// The wait comes first so that the exception leaves the body during RunFrame and not during Start.
Routine Throws(Timeline& t)
{
    co_await NextFrame{};
    t.Mark("throwing");
    throw std::runtime_error("boom");
}

TEST(Routine, AnEscapingExceptionIsLoggedAndEndsThatRoutineOnly)
{
    LogCapture capture;
    Scheduler scheduler;
    Timeline t;
    const RoutineHandle thrower = scheduler.Start(Throws(t));
    scheduler.Start(LoopOnNextFrame(t, "other"));
    RunFrames(scheduler, t, 2);
    EXPECT_TRUE(capture.Contains("Routine: an exception ended the routine: boom"));
    EXPECT_FALSE(thrower.IsRunning());
    // "other" comes after the thrower in the same frame, so the exception did not break off the
    // pass.
    EXPECT_EQ(t.marks, (std::vector<std::string>{"throwing@1:frame", "other@1:frame", "other@2:frame"}));
}

Routine CatchesCallee(Timeline& t)
{
    try {
        co_await Throws(t);
    } catch (const std::runtime_error& e) {
        t.Mark(std::string("caught ") + e.what());
    }
    // C++ does not allow co_await inside a catch handler, so the next wait stands after it.
    co_await NextFrame{};
    t.Mark("caller goes on");
}

// The callee's exception is rethrown at the co_await in the caller, within the same frame. Since
// the caller catches it, nothing reaches the scheduler, the log stays empty and the routine
// continues in frame 2.
TEST(Routine, ACalleesExceptionReachesTheCallersAwait)
{
    LogCapture capture;
    Scheduler scheduler;
    Timeline t;
    scheduler.Start(CatchesCallee(t));
    RunFrames(scheduler, t, 2);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"throwing@1:frame", "caught boom@1:frame", "caller goes on@2:frame"}));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Routine, AThrowingConditionIsLoggedAndEndsTheRoutine)
{
    LogCapture capture;
    Scheduler scheduler;
    Timeline t;
    const RoutineHandle handle =
        scheduler.Start(MarkAround(t, Until{[&t]() -> bool {
            // Frame 0 is spared so that the test made by Start returns false and the routine
            // suspends. The exception then comes from a later test of the condition, while the
            // routine's own body is not running.
            if (t.frame > 0)
                throw std::runtime_error("bad condition");
            return false;
        }}));
    RunFrames(scheduler, t, 2);
    EXPECT_TRUE(capture.Contains("Routine: an exception in a wait condition ended the routine: bad condition"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(t.marks, (std::vector<std::string>{"before@0:start"}));
}

// Its local destructor calls back into the scheduler during teardown, both to stop a routine and
// to start one. Locals are destroyed in reverse order, so the probe counts before the stopper
// acts.
Routine StopsOtherWhenDestroyed(RoutineHandle& other, Scheduler& scheduler, Timeline& t, int& destroyed)
{
    struct StopOnDestruction {
        RoutineHandle& other;
        Scheduler& scheduler;
        Timeline& t;
        ~StopOnDestruction()
        {
            other.Stop();
            scheduler.Start(LoopOnNextFrame(t, "never")); // refused while shutting down
        }
    } stopper{other, scheduler, t};
    DestructionProbe probe{&destroyed};
    // The test runs no physics step, so this routine is still suspended when the scheduler is
    // destroyed.
    co_await NextPhysicsStep{};
}

TEST(Routine, SchedulerDestructionRunsTheLocalsDestructorsOfEveryLiveFrame)
{
    // Everything the coroutine frames refer to is declared outside the inner scope, because their
    // destructors still write to it during the scheduler's destruction.
    Timeline t;
    int destroyed = 0;
    RoutineHandle first;
    RoutineHandle second;
    {
        Scheduler scheduler;
        first = scheduler.Start(StopsOtherWhenDestroyed(second, scheduler, t, destroyed));
        second = scheduler.Start(CallerOf(WaitsLong(t, destroyed), t, destroyed));
        scheduler.Start(CallerOf(EndsAtOnce(t), t, destroyed)); // ended already: counted once
        ASSERT_EQ(destroyed, 1);
        ASSERT_EQ(scheduler.RunningCount(), 2u);
    }
    // One from the third routine, which had already ended, one from the first, and two from the
    // second, a caller with its callee. Frames stopped during teardown must not be destroyed
    // twice.
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    first.Stop(); // the scheduler is gone: a no-op
}

} // namespace

namespace {

Routine Nothing() { co_return; }

// The temporary callee is destroyed at the end of each iteration, so finished frames do not pile
// up either. `done` is set after the loop and shows that it was completed.
Routine ManyImmediateCallees(int count, int& done)
{
    for (int i = 0; i < count; ++i)
        co_await Nothing();
    done = 1;
}

// Callee and caller hand over by symmetric transfer, so the stack does not grow per callee.
TEST(Routine, ManyCalleesEndingAtOnceDoNotGrowTheStack)
{
    Scheduler scheduler;
    int done = 0;
    // Nothing suspends, so all million callees run inside this one Start call.
    scheduler.Start(ManyImmediateCallees(1'000'000, done));
    EXPECT_EQ(done, 1);
}

} // namespace
