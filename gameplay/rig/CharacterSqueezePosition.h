#pragma once

#include "gameplay/rig/CharacterSqueezer.h"
#include "platform/math/Vector2.h"

// Slides a part from its rest position by m_squeezePosition per unit of stretch.
class CharacterSqueezePosition : public CharacterSqueezer {
public:
    void SetSqueezeFactor(float factor) override;
    void Init() override;

    platform::Vector2 m_squeezePosition{0.0f, 0.0f};

private:
    platform::Vector2 m_original{};
};
