/*
 * Forwards to the shared job state, treating an empty handle as a finished job that did not fail.
 */
#include "platform/jobs/JobHandle.h"

#include "platform/jobs/JobState.h"

namespace platform {

void JobHandle::Complete() const
{
    if (m_state) m_state->Wait();
}

bool JobHandle::IsCompleted() const
{
    return !m_state || m_state->IsFinished();
}

bool JobHandle::Failed() const
{
    return m_state && m_state->Failed();
}

} // namespace platform
