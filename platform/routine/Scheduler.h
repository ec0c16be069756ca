#pragma once

#include "platform/routine/DelayedCallHandle.h"
#include "platform/routine/OwnerId.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/RoutineWaits.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct DelayedCall;
struct RoutineTask;
} // namespace detail

// Runs routines and delayed calls for the engine's frame. Routines belong to the scheduler,
// not to objects: the owner id only lets the engine stop them when their object goes away.
//
// The engine drives it once a frame: BeginFrame (optional), RunPhysicsStep for each fixed
// step, RunFrame after the Update hooks, RunDelayedCalls after the tweens.
class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    // Destroys every live routine frame (their locals' destructors run) and drops every call.
    ~Scheduler();

    // Runs the routine synchronously up to its first wait. A routine that ends there gives a
    // handle that is not running.
    RoutineHandle Start(Routine routine, OwnerId owner = 0);
    // Destroys the routine's frame and those of the routines it awaits. From inside the
    // routine itself the frames are destroyed once it suspends (its next co_await).
    void Stop(const RoutineHandle& handle);
    // Owner 0 means "no owner" and stops nothing.
    void StopAllOwnedBy(OwnerId owner);

    // Runs `call` once, in the first RunDelayedCalls where `seconds` of scaled (or unscaled)
    // time have accumulated.
    DelayedCallHandle Delay(float seconds, std::function<void()> call, OwnerId owner = 0, bool unscaled = false);
    // Runs `call` every `period` scaled seconds in RunDelayedCalls, or every `period` seconds of
    // physics time in RunPhysicsStep. Period 0 runs it every frame / every step. It runs at most
    // once a pass: missed periods are skipped, not caught up.
    DelayedCallHandle Periodic(float period, std::function<void()> call, OwnerId owner = 0, bool physicsStep = false);
    // Owner 0 means "no owner" and cancels nothing.
    void CancelCallsOwnedBy(OwnerId owner);

    // Marks the start of a frame, before the physics steps and Update hooks. Optional: when
    // the engine calls it, a wait begun in Update counts from the next frame (as one begun in
    // a routine does); without it, a frame starts at RunFrame.
    void BeginFrame();
    // The physics-step segment: NextPhysicsStep waits, then physics-step periodic calls.
    void RunPhysicsStep(float fixedDelta);
    // The per-frame segment of routines: frames, seconds and conditions.
    void RunFrame(float scaledDelta, float unscaledDelta);
    // The delayed and periodic calls of this frame. A call scheduled by a call runs no
    // earlier than the next frame.
    void RunDelayedCalls();

    std::size_t RunningCount() const;
    std::size_t PendingCallCount() const;
    std::int64_t FrameNumber() const { return m_frame; }
    std::int64_t PhysicsStepNumber() const { return m_step; }

private:
    using TaskList = std::vector<std::shared_ptr<detail::RoutineTask>>;
    using CallList = std::vector<std::shared_ptr<detail::DelayedCall>>;

    void StopTask(detail::RoutineTask& task);
    void Resume(detail::RoutineTask& task);
    void AfterRun(detail::RoutineTask& task);
    void DestroyFrames(detail::RoutineTask& task);
    bool IsFrameWaitOver(detail::RoutineTask& task, float scaledDelta, float unscaledDelta);
    bool TestPredicate(detail::RoutineTask& task, bool wanted);
    void RemoveDeadTasks();

    DelayedCallHandle AddCall(CallList& list, double due, double period, bool periodic, bool unscaled,
                              std::function<void()> call, OwnerId owner);
    void RunCalls(CallList& list, double scaledClock, double unscaledClock);
    void Invoke(detail::DelayedCall& call);

    TaskList m_tasks;
    CallList m_calls;
    CallList m_physicsCalls;

    std::int64_t m_frame = 0;
    std::int64_t m_step = 0;
    bool m_frameBegun = false;
    double m_scaledTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_physicsTime = 0.0;

    int m_iterating = 0;      // task-list loops on the stack: removal of dead slots waits
    bool m_inFrame = false;
    bool m_inPhysicsStep = false;
    bool m_inCalls = false;
    bool m_shuttingDown = false;
};

} // namespace platform
