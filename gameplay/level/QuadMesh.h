#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

// Gives the mesh renderer on its object a quad of a set size, shaded bottom to top.
class QuadMesh : public platform::Component {
public:
    void Awake() override;

    platform::Vector2 m_size{1.0f, 1.0f};
    platform::Vector2 m_pivot{0.5f, 0.5f};
    platform::Color m_bottom = platform::Color::White();
    platform::Color m_top = platform::Color::White();
};
