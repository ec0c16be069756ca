/*
 * Writes settings and control flags straight into the state shared by a handle's copies. On an
 * empty handle the calls do nothing, and the setters can still be chained.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenState.h"

namespace platform {

Tween& Tween::SetEase(int easeId)
{
    if (m_state) m_state->easeId = easeId;
    return *this;
}

Tween& Tween::SetOvershoot(float overshoot)
{
    if (m_state) m_state->overshoot = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // The delay is fixed once the tween has started; before that, a negative one becomes 0.
    if (m_state && !m_state->started) m_state->delay = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore)
{
    if (m_state) m_state->unscaled = ignore;
    return *this;
}

Tween& Tween::SetLoopRestart(int legs)
{
    if (m_state) {
        // Zero legs becomes one, while a negative count is stored as given.
        m_state->legs = legs == 0 ? 1 : legs;
        m_state->pingPong = false;
    }
    return *this;
}

Tween& Tween::SetLoopPingPong(int legs)
{
    if (m_state) {
        m_state->legs = legs == 0 ? 1 : legs;
        m_state->pingPong = true;
    }
    return *this;
}

Tween& Tween::SetOnComplete(std::function<void()> onComplete)
{
    if (m_state) m_state->onComplete = std::move(onComplete);
    return *this;
}

bool Tween::IsActive() const { return m_state && !m_state->finished; }
bool Tween::IsPaused() const { return m_state && m_state->paused; }

void Tween::Pause()
{
    if (m_state) m_state->paused = true;
}

void Tween::Resume()
{
    if (m_state) m_state->paused = false;
}

void Tween::Cancel(bool callOnComplete)
{
    if (!m_state || m_state->finished) return;
    // Marked finished before the callback runs, so a Cancel made inside it returns at once. The
    // callback is moved to a local, so it stays alive even if it sets a new one.
    m_state->finished = true;
    if (callOnComplete && m_state->onComplete) {
        auto onComplete = std::move(m_state->onComplete);
        onComplete();
    }
}

} // namespace platform
