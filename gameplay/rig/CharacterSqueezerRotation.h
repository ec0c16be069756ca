#pragma once

#include "gameplay/rig/CharacterSqueezer.h"

// Turns a part from its rest angle by m_squeezeRotation degrees per unit of stretch.
class CharacterSqueezerRotation : public CharacterSqueezer {
public:
    void SetSqueezeFactor(float factor) override;
    void Init() override;

    float m_squeezeRotation = 0.0f;

private:
    float m_original = 0.0f;
};
