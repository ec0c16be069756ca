#pragma once

#include "core/effects/AnimationCurve.h"

namespace LGF {

// One kind of camera push, set in the editor.
struct CameraNudgeParams {
    float m_magnitude = 0.0f;
    float m_period = 0.0f; // seconds
    AnimationCurve m_curve; // over 0..1 of the period
};

} // namespace LGF
