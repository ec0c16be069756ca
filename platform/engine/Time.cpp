/*
 * Advances the clocks by one frame; at time scale 0, m_time stands still while m_unscaledTime runs
 * on.
 */
#include "platform/engine/Time.h"

namespace platform {

void Time::BeginFrame(float unscaledDelta)
{
    m_unscaledDeltaTime = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale;
    m_unscaledTime += unscaledDelta;
    m_time += m_deltaTime;
    ++m_frameCount;
}

} // namespace platform
