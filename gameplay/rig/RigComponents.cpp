/*
 * Gathers the rig's component registrations behind one call. Types that have their own static
 * Register add themselves with their fields, and the others are registered here directly by name.
 * Each string is the name under which data refers to the type or field, so renaming one breaks
 * data that still uses the old name.
 */
#include "gameplay/rig/RigComponents.h"

#include "gameplay/rig/AnimationRotate.h"
#include "gameplay/rig/BasicAnimatorRotation.h"
#include "gameplay/rig/CharacterEye.h"
#include "gameplay/rig/CharacterHider.h"
#include "gameplay/rig/CharacterJiggler.h"
#include "gameplay/rig/CharacterSprite.h"
#include "gameplay/rig/CharacterSqueezePosition.h"
#include "gameplay/rig/CharacterSqueezerRotation.h"
#include "gameplay/rig/CharacterSqueezerScale.h"
#include "gameplay/rig/CharacterTemplateLimb.h"
#include "gameplay/rig/EntTemplated.h"
#include "gameplay/rig/FreezeRotation.h"
#include "gameplay/rig/JointRotationSpring.h"
#include "gameplay/rig/Limb.h"
#include "gameplay/rig/SpringAttachment.h"
#include "gameplay/rig/TemplateEnt.h"
#include "platform/data/ComponentRegistry.h"

void RegisterRigComponents(platform::ComponentRegistry& registry)
{
    CharacterEye::Register(registry);
    CharacterHider::Register(registry);
    // Registered by name alone, with no data fields attached here.
    registry.Register<CharacterJiggler>("CharacterJiggler");
    registry.Register<CharacterSprite>("CharacterSprite");
    // The base is registered as a component of its own; its SetSqueezeFactor only makes sure Init
    // has run and deforms nothing.
    registry.Register<CharacterSqueezer>("CharacterSqueezer");
    // Only the amount per unit of stretch is exposed. The rest position is left out because Init
    // reads it from the transform, and the rotation and scale squeezers below follow the same
    // pattern.
    registry.Register<CharacterSqueezePosition>("CharacterSqueezePosition")
        .Field("m_squeezePosition", &CharacterSqueezePosition::m_squeezePosition);
    registry.Register<CharacterSqueezerRotation>("CharacterSqueezerRotation")
        .Field("m_squeezeRotation", &CharacterSqueezerRotation::m_squeezeRotation);
    registry.Register<CharacterSqueezerScale>("CharacterSqueezerScale")
        .Field("m_squeezeScale", &CharacterSqueezerScale::m_squeezeScale);
    CharacterTemplateLimb::Register(registry);
    Limb::Register(registry);
    SpringAttachment::Register(registry);
    JointRotationSpring::Register(registry);
    AnimationRotate::Register(registry);
    BasicAnimatorRotation::Register(registry);
    registry.Register<FreezeRotation>("FreezeRotation");
    TemplateEnt::Register(registry);
    // A new rig component needs its own entry in this function before this call can register it.
    EntTemplated::Register(registry);
}
