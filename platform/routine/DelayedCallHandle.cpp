#include "platform/routine/DelayedCallHandle.h"

#include "platform/routine/DelayedCall.h"

namespace platform {

bool DelayedCallHandle::IsPending() const
{
    const auto call = m_call.lock();
    return call && call->IsPending();
}

void DelayedCallHandle::Cancel()
{
    // The callable itself is released by the scheduler's next pass: it may be running now.
    if (const auto call = m_call.lock())
        call->cancelled = true;
}

} // namespace platform
