#pragma once

#include "core/effects/CameraNudgeParams.h"
#include "platform/math/Vector2.h"

namespace LGF {

// A one-off directional push shaped by its settings' curve. Allocates nothing per step.
class CameraNudge {
public:
    CameraNudge() = default;

    // Without settings nothing happens; otherwise any running nudge is replaced. The settings
    // must outlive the nudge.
    void StartNudge(platform::Vector2 dir, const CameraNudgeParams* param, float magModifier);
    void UpdateNudge(float dt);
    void Clear();

    platform::Vector2 Offset() const { return m_offset; }
    bool IsNudging() const { return m_params != nullptr; }

private:
    const CameraNudgeParams* m_params = nullptr;
    platform::Vector2 m_offset{};
    platform::Vector2 m_direction{};
    float m_totalTimer = 0.0f;
    float m_magModifier = 1.0f;
};

} // namespace LGF
