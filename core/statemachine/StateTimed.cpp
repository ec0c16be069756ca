/*
 * Counts the time in state up and a separate countdown down; a state switch resets the first
 * alone.
 */
#include "core/statemachine/StateTimed.h"

#include <algorithm>

namespace LGF::StateMachine {

void StateTimed::SetState(std::int32_t newState, bool allowReentry)
{
    if (newState == m_state && !allowReentry) return;
    m_statePrev = m_state;
    m_state = newState;
    m_stateTime = 0.0f;
}

void StateTimed::Update(float dt)
{
    m_stateTime += dt;
    m_stateTimeDown -= dt;
}

float StateTimed::GetTimeScaled(float period) const
{
    return std::min(m_stateTime / period, 1.0f);
}

float StateTimed::GetTimeDownScaled() const
{
    if (IsTimeDownComplete()) return 1.0f;
    // Update moves both times by the same dt, so their sum stays the full length: 1 s spent and 3
    // s left give 0.25.
    return std::min(m_stateTime / (m_stateTime + m_stateTimeDown), 1.0f);
}

} // namespace LGF::StateMachine
