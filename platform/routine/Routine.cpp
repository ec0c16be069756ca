/*
 * Owns coroutine frames and implements the awaiters through which a routine talks to its scheduler
 * slot. WaitAwaiter records a wait in the task and suspends; CallAwaiter and FinalAwaiter move the
 * task's leaf down to a callee or back to its caller and set resumeNow, so Scheduler::Resume goes
 * on without waiting. The awaiters get the task pointer from the promise, so it must be set before
 * the body first runs: Start does this for a root, CallAwaiter::await_suspend for a callee.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineTask.h"
#include "platform/routine/Scheduler.h"

namespace platform {

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (m_handle)
        m_handle.destroy();
}

Routine::Handle Routine::Release() { return std::exchange(m_handle, {}); }

bool Routine::WaitAwaiter::await_ready()
{
    // A stopped routine suspends at its next wait whatever it waits for, so the scheduler can
    // destroy it there.
    if (m_task == nullptr || m_task->stopRequested)
        return false;
    switch (m_wait.kind) {
    case detail::WaitKind::Frames: return m_wait.frames <= 0;
    case detail::WaitKind::Seconds:
    // The negated comparison makes a NaN duration count as no wait, like 0 or less.
    case detail::WaitKind::SecondsRealtime: return !(m_wait.seconds > 0.0f);
    // If this first test throws, the exception surfaces at the routine's own co_await and can be
    // caught there; in later tests the scheduler logs it and ends the routine.
    case detail::WaitKind::Until: return m_wait.pred();
    case detail::WaitKind::While: return !m_wait.pred();
    case detail::WaitKind::PhysicsStep:
    case detail::WaitKind::None: return false;
    }
    return false;
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<> self)
{
    if (m_task == nullptr)
        return;
    m_task->leaf = self;
    if (m_task->stopRequested)
        return;
    const bool physics = m_wait.kind == detail::WaitKind::PhysicsStep;
    // The stamp comes from the counter the wait is measured against, so a wait begun in the
    // current frame or step cannot end in that same one.
    m_task->stamp = physics ? m_task->scheduler->PhysicsStepNumber() : m_task->scheduler->FrameNumber();
    m_task->elapsed = 0.0;
    m_task->wait = std::move(m_wait);
}

Routine::CallAwaiter::~CallAwaiter()
{
    if (m_callee)
        m_callee.destroy();
}

bool Routine::CallAwaiter::await_ready() const noexcept
{
    // An empty Routine has nothing to run, so awaiting it continues at once unless a stop is
    // pending.
    return !m_callee && !(m_task != nullptr && m_task->stopRequested);
}

// Hand-overs between caller and callee go back through the scheduler's resume loop rather
// than symmetric transfer: unoptimised builds do not turn that into a tail call, and a loop
// over callees that end at once would overflow the stack.
void Routine::CallAwaiter::await_suspend(Handle caller) noexcept
{
    if (m_task == nullptr)
        return;
    m_task->leaf = caller;
    if (m_task->stopRequested || !m_callee)
        return;
    auto& promise = m_callee.promise();
    promise.task = m_task;
    promise.caller = caller;
    // The callee becomes the leaf, and the resume loop starts its body as soon as this suspension
    // returns.
    m_task->leaf = m_callee;
    m_task->resumeNow = true;
}

void Routine::CallAwaiter::await_resume()
{
    if (m_callee && m_callee.promise().exception)
        std::rethrow_exception(m_callee.promise().exception);
}

void Routine::FinalAwaiter::await_suspend(Handle self) noexcept
{
    // The caller goes on at once, in the same frame its callee ended.
    auto& promise = self.promise();
    detail::RoutineTask* task = promise.task;
    // A root has no caller, so resumeNow stays false, the loop ends and AfterRun finds the root
    // done. After a stop the caller is not resumed either, and the whole chain is destroyed.
    if (promise.caller && task != nullptr && !task->stopRequested) {
        task->leaf = promise.caller;
        task->resumeNow = true;
    }
}

namespace {

detail::RoutineWait MakeWait(detail::WaitKind kind, int frames = 0, float seconds = 0.0f,
                             std::function<bool()> pred = {})
{
    return detail::RoutineWait{kind, frames, seconds, std::move(pred)};
}

} // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame)
{
    return WaitAwaiter(task, MakeWait(detail::WaitKind::Frames, 1));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Frames frames)
{
    return WaitAwaiter(task, MakeWait(detail::WaitKind::Frames, frames.count));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds seconds)
{
    return WaitAwaiter(task, MakeWait(detail::WaitKind::Seconds, 0, seconds.seconds));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(SecondsRealtime seconds)
{
    return WaitAwaiter(task, MakeWait(detail::WaitKind::SecondsRealtime, 0, seconds.seconds));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until until)
{
    return WaitAwaiter(task, MakeWait(detail::WaitKind::Until, 0, 0.0f, std::move(until.pred)));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(While whileTrue)
{
    return WaitAwaiter(task, MakeWait(detail::WaitKind::While, 0, 0.0f, std::move(whileTrue.pred)));
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextPhysicsStep)
{
    return WaitAwaiter(task, MakeWait(detail::WaitKind::PhysicsStep));
}

} // namespace platform
