#pragma once

#include "platform/scene/Component.h"

#include <string>

// Gives the renderer on its object a material loaded from a named material record.
class RendererMaterial : public platform::Component {
public:
    void Awake() override;

    std::string m_material;
};
