#pragma once

#include "gameplay/rig/LimbSpring.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class ComponentRegistry;
}

class CharacterTemplateLimb;

// The limb spring on a plain scene object, fed by a template set in the editor.
class SpringAttachment : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    void Awake() override;
    void Update() override;

    platform::Ref<platform::SceneObject> m_transform;
    platform::Ref<platform::SceneObject> m_transformSprite;
    platform::Ref<CharacterTemplateLimb> m_template;

private:
    platform::Vector2 m_baseSpriteLocalPos{};
    LimbSpring m_stiffLimbMover;
};
