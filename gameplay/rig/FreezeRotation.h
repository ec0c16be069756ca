#pragma once

#include "platform/scene/Component.h"

// Keeps its object upright in the world whatever its parents do.
class FreezeRotation : public platform::Component {
public:
    void LateUpdate() override;
};
