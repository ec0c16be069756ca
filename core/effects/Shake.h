#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>

namespace LGF {

// A jittering 2D offset: every period it heads for a new random direction at least a quarter
// turn from the last, with a length that fades over the shake's duration (one step per cycle).
// Draws from the shared generator. Allocates nothing per step.
class Shake {
public:
    enum class ShakeFade : std::int32_t { LINEAR = 0, COS = 1, NONE = 2 };
    enum class ShakeMovement : std::int32_t { LINEAR = 0, COS = 1, STEPPED = 2 };

    Shake() = default;

    // During a running shake only the fade restarts; the current cycle is kept.
    void StartShake(float magnitude, float period, float time, ShakeFade fade, ShakeMovement movement);
    void UpdateShake(float dt);
    void Clear();

    platform::Vector2 Offset() const { return m_offset; }
    bool IsShaking() const { return m_time > 0.0f; }

private:
    void DoCycle();
    float GetFadeMag() const;
    float CycleFraction() const;

    float m_magnitude = 0.0f;
    float m_period = 0.0f;
    float m_time = 0.0f;
    ShakeFade m_fade = ShakeFade::LINEAR;
    ShakeMovement m_movement = ShakeMovement::COS;
    platform::Vector2 m_offset{};
    platform::Vector2 m_prevOffset{};
    platform::Vector2 m_targetOffset{};
    float m_cycleTimer = 0.0f;
    float m_totalTimer = 0.0f;
    float m_targetAngle = 0.0f; // degrees; only grows
};

} // namespace LGF
