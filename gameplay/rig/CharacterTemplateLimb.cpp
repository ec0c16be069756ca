/*
 * Exposes a limb template's settings to the component registry and turns its sprite object
 * references into SpriteTemplate entries on Awake. Limb and LimbSpring then read the joint
 * position, the sprites and the stiffness values from it.
 */
#include "gameplay/rig/CharacterTemplateLimb.h"

#include "platform/data/ComponentRegistry.h"

void CharacterTemplateLimb::Register(platform::ComponentRegistry& registry)
{
    // The strings are the data keys and need not match the members: "m_sprites" fills
    // m_spriteObjects, while the member m_sprites is built in Awake.
    registry.Register<CharacterTemplateLimb>("CharacterTemplateLimb")
        .Field("m_isHat", &CharacterTemplateLimb::m_isHat)
        .Field("m_isGrabbing", &CharacterTemplateLimb::m_isGrabbing)
        .Field("m_length", &CharacterTemplateLimb::m_length)
        .Field("m_replaceLimb", &CharacterTemplateLimb::m_replaceLimb)
        .Field("m_motionType", &CharacterTemplateLimb::m_motionType)
        .Field("m_stiffnessTargetDistance", &CharacterTemplateLimb::m_stiffnessTargetDistance)
        .Field("m_stiffnessTargetRadius", &CharacterTemplateLimb::m_stiffnessTargetRadius)
        .Field("m_stiffnessTargetAccel", &CharacterTemplateLimb::m_stiffnessTargetAccel)
        .Field("m_stiffnessTargetDampening", &CharacterTemplateLimb::m_stiffnessTargetDampening)
        .Field("m_stiffnessRotationMult", &CharacterTemplateLimb::m_stiffnessRotationMult)
        .Field("m_stiffnessPositionOffsetMag", &CharacterTemplateLimb::m_stiffnessPositionOffsetMag)
        .Field("m_sprites", &CharacterTemplateLimb::m_spriteObjects);
}

void CharacterTemplateLimb::Awake()
{
    // Clearing first keeps a second Awake from appending duplicates.
    m_sprites.clear();
    for (const auto& object : m_spriteObjects) {
        LGF::SpriteTemplate sprite;
        sprite.Init(object.Get());
        // Limb::InitTemplate uses the first entry's transform without checking it, so entries that
        // fail IsValid must stay out.
        if (sprite.IsValid()) m_sprites.push_back(sprite);
    }
}

platform::Vector2 CharacterTemplateLimb::PositionJoint() const
{
    const platform::Vector3 local = GetTransform().LocalPosition();
    return {local.x, local.y};
}
