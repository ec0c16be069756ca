#pragma once

#include <memory>

namespace platform {

class Scheduler;
namespace detail {
struct RoutineTask;
}

// A weak, copyable reference to a started routine. It never keeps the routine alive and stays
// safe to use after the routine ended or the scheduler is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    // Stops the routine (a no-op once it ended); also safe from inside the routine itself.
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : m_task(std::move(task)) {}

    std::weak_ptr<detail::RoutineTask> m_task;
};

} // namespace platform
