#pragma once

#include "core/entities/EntityBase.h"
#include "gameplay/rig/LimbSpring.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"

namespace platform {
class ComponentRegistry;
}

class CharacterTemplateLimb;

// A pooled limb that trails behind its joint on a damped spring while it has a template.
class Limb : public LGF::Entities::EntityBase {
public:
    static void Register(platform::ComponentRegistry& registry);

    void InitTemplate(CharacterTemplateLimb* tpl);
    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }
    void DespawnSubSprites();
    void SetScaleMultiplier(float) {}

    bool IsGrabbingLimb() const;
    bool IsInUse() const { return m_template.Get() != nullptr; }
    CharacterTemplateLimb* Template() const { return m_template.Get(); }
    platform::Vector2 MoverPosition() const { return m_stiffLimbMover.moverPos; }
    platform::Vector2 MoverVelocity() const { return m_stiffLimbMover.moverVel; }
    // Puts the mover somewhere else (a jolt, or a test).
    void SetMover(platform::Vector2 position, platform::Vector2 velocity);

    void Awake() override;
    void Update() override;
    void OnDespawn() override;

    // Editor fields.
    platform::Ref<platform::SceneObject> m_transformSprite;
    platform::Ref<CharacterTemplateLimb> m_template;

private:
    platform::Vector2 m_baseSpriteLocalPos{};
    LimbSpring m_stiffLimbMover;
};
