#pragma once

#include "platform/scene/Component.h"

namespace platform {
class ComponentRegistry;
}

// A part of a head that shows only while the mouth is shut (or, flipped, only while open).
class CharacterHider : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    void SetMouthOpen(bool open);
    // The part is shown for this mouth state.
    static bool ShownFor(bool mouthOpen, bool hideWhenMouthOpen) { return mouthOpen != hideWhenMouthOpen; }

    bool m_hideWhenMouthOpen = true;
};
