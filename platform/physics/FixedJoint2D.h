#pragma once

#include "platform/physics/Joint2D.h"

namespace platform {

// Weld joint: holds the connected body at its pose relative to the own one. A frequency of
// 0 is rigid; above 0 the hold is a spring of that frequency (Hz) and damping ratio.
class FixedJoint2D : public Joint2D {
public:
    float m_frequency = 0.0f;
    float m_dampingRatio = 0.0f;

protected:
    b2Joint* Build(b2World& world, const Frame& frame) override;
};

} // namespace platform
