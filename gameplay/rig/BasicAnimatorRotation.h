#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class ComponentRegistry;
}

// Turns its object about its own axes at a steady rate per axis.
class BasicAnimatorRotation : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    void Update() override;

    platform::Vector3 m_rotateSpeed{};
};
