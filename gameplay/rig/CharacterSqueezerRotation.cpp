/*
 * Records the local z angle once, then computes each new angle from that record, so repeated calls
 * with one factor do not add up.
 */
#include "gameplay/rig/CharacterSqueezerRotation.h"

#include "platform/math/Quaternion.h"

void CharacterSqueezerRotation::Init()
{
    if (m_initialized) return;
    m_original = GetTransform().LocalEulerAngles().z;
    m_initialized = true;
}

void CharacterSqueezerRotation::SetSqueezeFactor(float factor)
{
    EnsureInit();
    const platform::Vector3 world = GetTransform().EulerAngles();
    GetTransform().SetLocalEulerAngles({world.x, world.y, m_original + m_squeezeRotation * factor});
}
