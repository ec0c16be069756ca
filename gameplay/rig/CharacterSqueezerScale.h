#pragma once

#include "gameplay/rig/CharacterSqueezer.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// Grows a part from its rest scale by m_squeezeScale per unit of stretch, away from zero
// whichever way the rest scale is flipped.
class CharacterSqueezerScale : public CharacterSqueezer {
public:
    void SetSqueezeFactor(float factor) override;
    void Init() override;

    // A zero z scale is kept: the transforms' 2D inverse makes it harmless.
    static platform::Vector3 SqueezedScale(platform::Vector2 original, platform::Vector2 squeeze, float factor);

    platform::Vector2 m_squeezeScale{0.0f, 0.0f};

private:
    platform::Vector2 m_original{1.0f, 1.0f};
};
