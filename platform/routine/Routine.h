#pragma once

#include "platform/routine/RoutineWaits.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

namespace detail {

struct RoutineTask;

enum class WaitKind { None, Frames, Seconds, SecondsRealtime, Until, While, PhysicsStep };

// One pending wait, as the scheduler keeps it for the suspended routine.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    int frames = 0;
    float seconds = 0.0f;
    std::function<bool()> pred;
};

} // namespace detail

// The return type of a routine: `Routine Blink(...) { co_await Seconds{0.5f}; ... }`.
// Calling the function only creates the suspended frame; Scheduler::Start runs it, or another
// routine co_awaits it (the caller resumes in the same frame the callee ends). Move-only; a
// Routine that is never started destroys its frame.
//
// An exception escaping a callee is rethrown at the caller's co_await, so callers may catch it;
// one escaping a started routine is logged by the scheduler and ends that routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(m_handle); }
    // Hands the frame over to the caller (the scheduler); this Routine becomes empty.
    Handle Release();

    // Suspends on one of the scheduler's waits.
    class WaitAwaiter {
    public:
        WaitAwaiter(detail::RoutineTask* task, detail::RoutineWait&& wait) noexcept
            : m_task(task), m_wait(std::move(wait)) {}
        bool await_ready();
        void await_suspend(std::coroutine_handle<> self);
        void await_resume() const noexcept {}

    private:
        detail::RoutineTask* m_task;
        detail::RoutineWait m_wait;
    };

    // Runs a callee inside the caller's scheduler slot.
    class CallAwaiter {
    public:
        CallAwaiter(detail::RoutineTask* task, Handle callee) noexcept : m_task(task), m_callee(callee) {}
        CallAwaiter(CallAwaiter&& other) noexcept
            : m_task(other.m_task), m_callee(std::exchange(other.m_callee, {})) {}
        CallAwaiter(const CallAwaiter&) = delete;
        CallAwaiter& operator=(const CallAwaiter&) = delete;
        CallAwaiter& operator=(CallAwaiter&&) = delete;
        // The callee's frame lives as long as the caller's co_await; destroying the caller
        // destroys it too.
        ~CallAwaiter();
        bool await_ready() const noexcept;
        void await_suspend(Handle caller) noexcept;
        void await_resume();

    private:
        detail::RoutineTask* m_task;
        Handle m_callee;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> caller; // set while another routine awaits this one
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Only the scheduler's waits and other routines may be awaited: anything else would
        // suspend without the scheduler knowing how to resume it.
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Frames frames);
        WaitAwaiter await_transform(Seconds seconds);
        WaitAwaiter await_transform(SecondsRealtime seconds);
        WaitAwaiter await_transform(Until until);
        WaitAwaiter await_transform(While whileTrue);
        WaitAwaiter await_transform(NextPhysicsStep);
        CallAwaiter await_transform(Routine&& callee) noexcept { return CallAwaiter(task, callee.Release()); }
    };

private:
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}
    Handle m_handle;
};

} // namespace platform
