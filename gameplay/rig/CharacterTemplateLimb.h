#pragma once

#include "core/effects/SpriteTemplate.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace platform {
class ComponentRegistry;
}

// Where a head's limb joins and how its damped spring behaves; the limb copies its sprites.
class CharacterTemplateLimb : public platform::Component {
public:
    enum class MotionType : std::int32_t { PHYSICS = 0, STIFF = 1 };

    static void Register(platform::ComponentRegistry& registry);

    platform::Vector2 PositionJoint() const;
    const std::vector<LGF::SpriteTemplate>& Sprites() const { return m_sprites; }
    void Init() {}

    void Awake() override;

    bool m_isHat = false;
    bool m_isGrabbing = false;
    float m_length = 0.4f;
    platform::Ref<CharacterTemplateLimb> m_replaceLimb;
    MotionType m_motionType = MotionType::PHYSICS;
    float m_stiffnessTargetDistance = 1.5f;
    float m_stiffnessTargetRadius = 1.3f;
    float m_stiffnessTargetAccel = 800.0f;
    float m_stiffnessTargetDampening = 0.95f;
    float m_stiffnessRotationMult = 1.0f;
    float m_stiffnessPositionOffsetMag = 0.0f;
    // The sprite objects of the template, by path; read into m_sprites at creation.
    std::vector<platform::Ref<platform::SceneObject>> m_spriteObjects;

private:
    std::vector<LGF::SpriteTemplate> m_sprites;
};
