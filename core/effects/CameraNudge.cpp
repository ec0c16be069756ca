/*
 * Samples the settings' curve at the elapsed share of the period and scales the unit direction by
 * it; the settings pointer doubles as the running flag.
 */
#include "core/effects/CameraNudge.h"

namespace LGF {

void CameraNudge::StartNudge(platform::Vector2 dir, const CameraNudgeParams* param, float magModifier)
{
    if (!param) return;
    m_totalTimer = 0.0f;
    m_direction = dir.SqrMagnitude() > 0.0f ? dir.Normalized() : platform::Vector2::Zero();
    m_params = param;
    m_magModifier = magModifier;
}

void CameraNudge::UpdateNudge(float dt)
{
    if (!m_params) return;
    m_totalTimer += dt;
    // A zero period fails this test once time is zero or more, so the division is not reached.
    if (m_totalTimer < m_params->m_period) {
        const float shape = m_params->m_curve.Evaluate(m_totalTimer / m_params->m_period);
        m_offset = m_direction * (m_magModifier * shape * m_params->m_magnitude);
        return;
    }
    Clear();
}

void CameraNudge::Clear()
{
    m_params = nullptr;
    m_offset = platform::Vector2::Zero();
}

} // namespace LGF
