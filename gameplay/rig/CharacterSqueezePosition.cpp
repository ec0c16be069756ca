/*
 * Captures the part's local x and y once, then places it at that rest point plus an offset scaled
 * by the factor, with z set to 0.
 */
#include "gameplay/rig/CharacterSqueezePosition.h"

void CharacterSqueezePosition::Init()
{
    if (m_initialized) return;
    const platform::Vector3 local = GetTransform().LocalPosition();
    m_original = {local.x, local.y};
    m_initialized = true;
}

void CharacterSqueezePosition::SetSqueezeFactor(float factor)
{
    EnsureInit();
    const platform::Vector2 p = m_original + m_squeezePosition * factor;
    GetTransform().SetLocalPosition({p.x, p.y, 0.0f});
}
