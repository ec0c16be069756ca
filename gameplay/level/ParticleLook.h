#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <vector>

// The look of the particle system on its object that plain emitter fields do not cover: a
// sprite in place of the soft disc, and an alpha curve over each particle's life (the colour
// keys are set by whoever colours the effect).
class ParticleLook : public platform::Component {
public:
    void Awake() override;

    std::string m_sprite;
    int m_spritePixels = 0;
    // Pairs of (time, alpha).
    std::vector<std::vector<float>> m_alphaKeys;
};
