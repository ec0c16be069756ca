#pragma once

#include "platform/scene/Component.h"

namespace platform {
class ComponentRegistry;
}

// Spins its object about its own z axis.
class AnimationRotate : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    void SetRotationSpeed(float degreesPerSecond) { m_rotateSpeed = degreesPerSecond; }
    void Update() override;

    float m_rotateSpeed = 0.0f;
};
