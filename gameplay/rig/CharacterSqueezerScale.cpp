/*
 * Takes the x and y scale once and computes each squeezed scale from that record, so repeated
 * calls do not compound.
 */
#include "gameplay/rig/CharacterSqueezerScale.h"

#include "core/toolkit/ExtensionsFloat.h"

using LGF::ExtensionsFloat;

platform::Vector3 CharacterSqueezerScale::SqueezedScale(platform::Vector2 original, platform::Vector2 squeeze, float factor)
{
    // The sign makes growth follow the flip: original.x -1, squeeze.x 0.2 and factor 0.5 give
    // -1.1, a larger part that is still mirrored.
    return {original.x + squeeze.x * ExtensionsFloat::Sign(original.x) * factor,
            original.y + squeeze.y * ExtensionsFloat::Sign(original.y) * factor, 0.0f};
}

void CharacterSqueezerScale::Init()
{
    if (m_initialized) return;
    const platform::Vector3 scale = GetTransform().LocalScale();
    m_original = {scale.x, scale.y};
    m_initialized = true;
}

void CharacterSqueezerScale::SetSqueezeFactor(float factor)
{
    EnsureInit();
    GetTransform().SetLocalScale(SqueezedScale(m_original, m_squeezeScale, factor));
}
