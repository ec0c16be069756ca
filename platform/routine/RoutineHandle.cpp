/*
 * Locks the weak slot reference per request; a stopped routine reports not running even while its
 * frames still await destruction.
 */
#include "platform/routine/RoutineHandle.h"

#include "platform/routine/RoutineTask.h"
#include "platform/routine/Scheduler.h"

namespace platform {

bool RoutineHandle::IsRunning() const
{
    const auto task = m_task.lock();
    return task && !task->finished;
}

void RoutineHandle::Stop()
{
    if (const auto task = m_task.lock())
        task->scheduler->Stop(*this);
}

} // namespace platform
