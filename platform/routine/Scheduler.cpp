/*
 * Drives routines and timed calls through three passes: RunFrame for frame, time and condition
 * waits, RunPhysicsStep for physics waits and physics calls, RunDelayedCalls for the other calls.
 * A started routine runs at once to its first wait, then stays in m_tasks until a pass finds the
 * wait over and Resume continues its leaf. Removal has two stages: DestroyFrames frees the
 * coroutine frames, and RemoveDeadTasks drops the slot once no loop over m_tasks is active.
 * RunFrame advances the clocks that RunDelayedCalls reads, so a call coming due this frame runs
 * only if RunDelayedCalls follows it.
 */
#include "platform/routine/Scheduler.h"

#include "platform/log/Logger.h"
#include "platform/routine/DelayedCall.h"
#include "platform/routine/RoutineTask.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace platform {
namespace {

std::string DescribeException(const std::exception_ptr& exception)
{
    // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach its
    // message.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// A flag that is set for as long as a pass runs, so a pass called from inside itself is refused.
class PassGuard {
public:
    explicit PassGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PassGuard() { m_flag = false; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    bool& m_flag;
};

// Callers must test this before creating their PassGuard: a nested guard would clear the outer
// pass's flag when it is destroyed.
bool RefuseNested(bool running, const char* pass)
{
    if (running)
        Logger::Error(fmt::format("Scheduler: {} called from inside itself, ignored", pass));
    return running;
}

} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    // From here on Start and AddCall return empty handles, so destructors run by the teardown
    // cannot add new work.
    m_shuttingDown = true;
    // Keeps a StopAllOwnedBy called from a destroyed frame from erasing tasks under this loop.
    ++m_iterating;
    for (std::size_t i = 0; i < m_tasks.size(); ++i)
        DestroyFrames(*m_tasks[i]);
    --m_iterating;
    // Destructors of captured objects may still call in: empty the lists before they run.
    TaskList tasks = std::move(m_tasks);
    tasks.clear();
    CallList calls = std::move(m_calls);
    CallList physicsCalls = std::move(m_physicsCalls);
    calls.clear();
    physicsCalls.clear();
}

RoutineHandle Scheduler::Start(Routine routine, OwnerId owner)
{
    if (!routine.IsValid() || m_shuttingDown)
        return {};
    auto task = std::make_shared<detail::RoutineTask>();
    task->scheduler = this;
    task->owner = owner;
    task->root = routine.Release();
    // Must precede Resume, because the first co_await in the body copies this pointer into its
    // awaiter.
    task->root.promise().task = task.get();
    task->leaf = task->root;
    m_tasks.push_back(task);
    // The routine may end right here; the returned handle then already reports not running, and
    // the slot waits for a later RemoveDeadTasks.
    Resume(*task);
    return RoutineHandle(task);
}

void Scheduler::Stop(const RoutineHandle& handle)
{
    const auto task = handle.m_task.lock();
    if (!task)
        return;
    if (task->scheduler != this) {
        Logger::Warning("Scheduler: a routine handle of another scheduler was ignored");
        return;
    }
    StopTask(*task);
}

void Scheduler::StopAllOwnedBy(OwnerId owner)
{
    if (owner == 0)
        return;
    // Destroying a frame runs destructors that may call back into the scheduler. The raised count
    // delays erasure, so the indices and the task reference stay valid.
    ++m_iterating;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        detail::RoutineTask& task = *m_tasks[i];
        if (task.owner == owner)
            StopTask(task);
    }
    --m_iterating;
    RemoveDeadTasks();
}

void Scheduler::StopTask(detail::RoutineTask& task)
{
    if (task.finished)
        return;
    task.finished = true;
    task.stopRequested = true;
    // A routine on the stack is destroyed by whoever resumed it, once it suspends.
    if (!task.executing)
        DestroyFrames(task);
}

void Scheduler::Resume(detail::RoutineTask& task)
{
    // Clearing the wait releases the old predicate and sets the kind to None, so a pass run from
    // inside this routine does not resume it a second time.
    task.wait = {};
    task.executing = true;
    // Each turn resumes whatever leaf the previous one left. If A awaits B and B ends without
    // waiting, the loop resumes A, then B, then A again, with no growth of the stack.
    do {
        task.resumeNow = false;
        task.leaf.resume();
    } while (task.resumeNow && !task.stopRequested);
    task.executing = false;
    AfterRun(task);
}

void Scheduler::AfterRun(detail::RoutineTask& task)
{
    if (task.destroyed)
        return;
    if (task.root.done()) {
        // The exception lives in the root's promise, so it has to be logged before the frames are
        // destroyed.
        if (const auto& exception = task.root.promise().exception)
            Logger::Error(fmt::format("Routine: an exception ended the routine: {}", DescribeException(exception)));
        DestroyFrames(task);
    } else if (task.stopRequested) {
        DestroyFrames(task);
    }
}

void Scheduler::DestroyFrames(detail::RoutineTask& task)
{
    if (task.destroyed)
        return;
    // The flags are set before any destructor runs, so a Stop or a second DestroyFrames from one
    // of them returns early.
    task.destroyed = true;
    task.finished = true;
    task.leaf = {};
    task.wait = {};
    // Destroying the outermost frame destroys the callee it awaits, and so on down the chain.
    if (auto root = std::exchange(task.root, {}))
        root.destroy();
}

bool Scheduler::TestPredicate(detail::RoutineTask& task, bool wanted)
{
    bool met = false;
    std::exception_ptr exception;
    // Marks the task as on the stack: a predicate that stops its own routine must not have its
    // std::function destroyed while it runs. The destruction follows below, once the predicate has
    // returned.
    task.executing = true;
    try {
        met = task.wait.pred() == wanted;
    } catch (...) {
        exception = std::current_exception();
    }
    // Cleared before the exception is handled, since StopTask leaves the frames alone while it is
    // set.
    task.executing = false;
    if (exception) {
        Logger::Error(fmt::format("Routine: an exception in a wait condition ended the routine: {}",
                                  DescribeException(exception)));
        StopTask(task);
        return false;
    }
    if (task.stopRequested) {
        DestroyFrames(task);
        return false;
    }
    return met;
}

bool Scheduler::IsFrameWaitOver(detail::RoutineTask& task, float scaledDelta, float unscaledDelta)
{
    const bool laterFrame = m_frame > task.stamp;
    switch (task.wait.kind) {
    // Frames{3} begun in frame 10 is over in frame 13.
    case detail::WaitKind::Frames: return m_frame >= task.stamp + task.wait.frames;
    case detail::WaitKind::Seconds:
    case detail::WaitKind::SecondsRealtime:
        if (!laterFrame)
            return false;
        // Only later frames add their delta. Seconds{0.5f} with deltas of 0.2 counts 0.2, 0.4, 0.6
        // and ends on the third following frame.
        task.elapsed += task.wait.kind == detail::WaitKind::Seconds ? scaledDelta : unscaledDelta;
        return task.elapsed >= task.wait.seconds;
    case detail::WaitKind::Until: return laterFrame && TestPredicate(task, true);
    case detail::WaitKind::While: return laterFrame && TestPredicate(task, false);
    case detail::WaitKind::PhysicsStep:
    case detail::WaitKind::None: return false;
    }
    return false;
}

void Scheduler::RemoveDeadTasks()
{
    if (m_iterating > 0)
        return;
    std::erase_if(m_tasks, [](const auto& task) { return task->destroyed; });
}

// Advances the frame number ahead of RunFrame. Waits begun between the two calls then carry the
// new number and last until the next frame, instead of ending in this frame's pass.
void Scheduler::BeginFrame()
{
    ++m_frame;
    m_frameBegun = true;
}

void Scheduler::RunFrame(float scaledDelta, float unscaledDelta)
{
    if (RefuseNested(m_inFrame, "RunFrame"))
        return;
    PassGuard guard(m_inFrame);
    // Without a BeginFrame the number advances here, so a frame is counted once either way.
    if (!m_frameBegun)
        ++m_frame;
    m_frameBegun = false;
    m_scaledTime += scaledDelta;
    m_unscaledTime += unscaledDelta;

    // Routines started during the pass land past `count`: they already ran to their first wait.
    ++m_iterating;
    const std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference is to the task itself, so it survives the list growing when the resumed
        // routine starts others.
        detail::RoutineTask& task = *m_tasks[i];
        if (!task.finished && IsFrameWaitOver(task, scaledDelta, unscaledDelta))
            Resume(task);
    }
    --m_iterating;
    RemoveDeadTasks();
}

void Scheduler::RunPhysicsStep(float fixedDelta)
{
    if (RefuseNested(m_inPhysicsStep, "RunPhysicsStep"))
        return;
    PassGuard guard(m_inPhysicsStep);
    // Raised before the loop: waits from earlier steps are now over, while one begun during this
    // pass gets the new number and waits for the next step.
    ++m_step;

    ++m_iterating;
    const std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *m_tasks[i];
        if (!task.finished && task.wait.kind == detail::WaitKind::PhysicsStep && m_step > task.stamp)
            Resume(task);
    }
    --m_iterating;
    RemoveDeadTasks();

    // The clock moves after the routines ran. A physics call they add with a period of exactly one
    // step is therefore already due in this step.
    m_physicsTime += fixedDelta;
    RunCalls(m_physicsCalls, m_physicsTime, m_physicsTime);
}

void Scheduler::RunDelayedCalls()
{
    if (RefuseNested(m_inCalls, "RunDelayedCalls"))
        return;
    PassGuard guard(m_inCalls);
    RunCalls(m_calls, m_scaledTime, m_unscaledTime);
}

std::size_t Scheduler::RunningCount() const
{
    // Stopped or ended tasks may still sit in the list, so its size would count too many.
    return static_cast<std::size_t>(
        std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& task) { return !task->finished; }));
}

std::size_t Scheduler::PendingCallCount() const
{
    const auto pending = [](const auto& call) { return call->IsPending(); };
    return static_cast<std::size_t>(std::count_if(m_calls.begin(), m_calls.end(), pending) +
                                    std::count_if(m_physicsCalls.begin(), m_physicsCalls.end(), pending));
}

DelayedCallHandle Scheduler::Delay(float seconds, std::function<void()> call, OwnerId owner, bool unscaled)
{
    const double clock = unscaled ? m_unscaledTime : m_scaledTime;
    const double delay = seconds > 0.0f ? seconds : 0.0; // also turns NaN into "at once"
    // A delay of 0 is due at once but still runs from a RunDelayedCalls pass, not from inside this
    // call.
    return AddCall(m_calls, clock + delay, 0.0, false, unscaled, std::move(call), owner);
}

DelayedCallHandle Scheduler::Periodic(float period, std::function<void()> call, OwnerId owner, bool physicsStep)
{
    // Written as a negation so that NaN is caught along with negative periods.
    if (!(period >= 0.0f)) {
        Logger::Warning(fmt::format("Scheduler: periodic call with period {} runs every pass", period));
        period = 0.0f;
    }
    CallList& list = physicsStep ? m_physicsCalls : m_calls;
    const double clock = physicsStep ? m_physicsTime : m_scaledTime;
    return AddCall(list, clock + period, period, true, false, std::move(call), owner);
}

DelayedCallHandle Scheduler::AddCall(CallList& list, double due, double period, bool periodic, bool unscaled,
                                     std::function<void()> call, OwnerId owner)
{
    if (!call) {
        Logger::Warning("Scheduler: a delayed call without a function was ignored");
        return {};
    }
    if (m_shuttingDown)
        return {};
    auto entry = std::make_shared<detail::DelayedCall>();
    entry->call = std::move(call);
    entry->owner = owner;
    entry->due = due;
    entry->period = period;
    entry->periodic = periodic;
    entry->unscaled = unscaled;
    list.push_back(entry);
    return DelayedCallHandle(entry);
}

void Scheduler::CancelCallsOwnedBy(OwnerId owner)
{
    if (owner == 0)
        return;
    // Entries are only marked, since this may be called from a running callable; the next pass
    // over their list erases them.
    for (CallList* list : {&m_calls, &m_physicsCalls})
        for (const auto& call : *list)
            if (call->owner == owner)
                call->cancelled = true;
}

void Scheduler::RunCalls(CallList& list, double scaledClock, double unscaledClock)
{
    // Calls added by a call land past `count` and wait for the next pass. Entries are only
    // removed after the pass, so the running callable is never destroyed under itself.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::DelayedCall& call = *list[i];
        const double clock = call.unscaled ? unscaledClock : scaledClock;
        if (!call.IsPending() || call.due > clock)
            continue;
        // State is settled before the call, so a one-shot is no longer pending while it runs. A
        // periodic call skips missed beats but keeps its rhythm: due 1.0, period 0.5 and clock 2.2
        // give 1.0 + 0.5 * (2 + 1) = 2.5, with one call now. With period 0, due stays put and the
        // call runs every pass.
        if (!call.periodic)
            call.finished = true;
        else if (call.period > 0.0)
            call.due += call.period * (std::floor((clock - call.due) / call.period) + 1.0);
        Invoke(call);
    }
    std::erase_if(list, [](const auto& call) { return !call->IsPending(); });
}

void Scheduler::Invoke(detail::DelayedCall& call)
{
    // Catching here lets the remaining calls of the pass run; the cancellation also ends a
    // periodic call that threw.
    try {
        call.call();
    } catch (...) {
        Logger::Error(fmt::format("Scheduler: an exception ended a delayed call: {}",
                                  DescribeException(std::current_exception())));
        call.cancelled = true;
    }
}

} // namespace platform
