/*
 * Moves an offset between random targets, one per cycle, until the duration has run out.
 * StartShake() sets the parameters, UpdateShake() advances both timers and DoCycle() picks the
 * next target, scaled by the current fade.
 */
#include "core/effects/Shake.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

namespace LGF {

void Shake::StartShake(float magnitude, float period, float time, ShakeFade fade, ShakeMovement movement)
{
    const bool wasIdle = !IsShaking();
    m_totalTimer = 0.0f;
    m_magnitude = magnitude;
    m_period = period;
    m_fade = fade;
    m_movement = movement;
    m_time = time;
    // DoCycle() reads the magnitude, duration and timers, so it must follow the assignments above.
    // A running shake skips it and so does not jump to a new cycle.
    if (wasIdle) {
        m_targetAngle += platform::Random::Range(0.0f, 360.0f);
        DoCycle();
    }
}

void Shake::DoCycle()
{
    m_cycleTimer = 0.0f;
    // Starting from the current offset keeps the path continuous in the interpolated modes.
    m_prevOffset = m_offset;
    // From 10 degrees the next angle lies between 100 and 280, so it is at least 90 degrees away
    // in either direction.
    m_targetAngle += platform::Random::Range(90.0f, 270.0f);
    const float radians = m_targetAngle * ExtensionsFloat::DEG_TO_RAD;
    m_targetOffset = platform::Vector2{std::cos(radians), std::sin(radians)} * (m_magnitude * GetFadeMag());
}

float Shake::GetFadeMag() const
{
    // A shake of no duration has nothing left to fade from.
    if (m_time <= 0.0f) return 0.0f;
    const float t = m_totalTimer / m_time;
    switch (m_fade) {
    case ShakeFade::LINEAR: return 1.0f - std::clamp(t, 0.0f, 1.0f);
    case ShakeFade::COS: return 1.0f - std::clamp(ExtensionsFloat::CosMap(t), 0.0f, 1.0f);
    case ShakeFade::NONE: return 1.0f;
    }
    return 1.0f;
}

float Shake::CycleFraction() const { return m_period > 0.0f ? m_cycleTimer / m_period : 1.0f; }

void Shake::UpdateShake(float dt)
{
    if (!IsShaking()) return;
    // The time is tested before it advances, so the step that crosses the end still yields an
    // offset and the one after it resets to zero.
    if (m_totalTimer < m_time) {
        m_totalTimer += dt;
        m_cycleTimer += dt;
        // Time beyond the period is dropped, so a long frame starts one cycle, not several. A zero
        // period starts one on each step.
        if (m_cycleTimer >= m_period) DoCycle();
        switch (m_movement) {
        case ShakeMovement::STEPPED: m_offset = m_targetOffset; break;
        case ShakeMovement::COS:
            m_offset = platform::Vector2::LerpUnclamped(m_prevOffset, m_targetOffset, ExtensionsFloat::CosMap(CycleFraction()));
            break;
        case ShakeMovement::LINEAR:
            m_offset = platform::Vector2::LerpUnclamped(m_prevOffset, m_targetOffset, CycleFraction());
            break;
        }
        return;
    }
    m_time = 0.0f;
    m_cycleTimer = 0.0f;
    m_offset = platform::Vector2::Zero();
    m_prevOffset = platform::Vector2::Zero();
}

void Shake::Clear()
{
    m_time = 0.0f;
    m_cycleTimer = 0.0f;
    m_totalTimer = 0.0f;
    m_offset = platform::Vector2::Zero();
    m_prevOffset = platform::Vector2::Zero();
}

} // namespace LGF
