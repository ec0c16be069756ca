#pragma once

#include "platform/scene/Component.h"

namespace platform {

class ComponentRegistry;

// Clips drawing and hits of everything below it to its rectangle (scroll viewports).
class RectMask2D : public Component {
public:
    static void Register(ComponentRegistry& registry);
    // Whether a world point survives every enabled mask above (and on) an object.
    static bool PassesMasks(const SceneObject& object, Vector3 world);
};

} // namespace platform
