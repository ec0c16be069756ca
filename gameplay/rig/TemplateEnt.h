#pragma once

#include "core/entities/EntityTemplateBase.h"
#include "platform/math/Color.h"
#include "platform/video/Gradient.h"

#include <string>

namespace platform {
class ComponentRegistry;
}

// A sample entity template: a sprite, a score and a range of colours to pick from.
class TemplateEnt : public LGF::Entities::EntityTemplateBase {
public:
    static void Register(platform::ComponentRegistry& registry);

    // The gradient at a shared random point.
    platform::Color GetColour() const;

    std::string m_sprite;
    int m_score = 5;
    platform::Gradient m_colours;
};
