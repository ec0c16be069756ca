#pragma once

#include "core/entities/EntityTemplated.h"
#include "gameplay/pickups/PickupTemplate.h"
#include "gameplay/pickups/PickupType.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace platform {
class Collider2D;
class ComponentRegistry;
class SpriteRenderer;
} // namespace platform

// A coin or prize floating over the pillars: it bobs, turns through its frames, and gives its
// reward once when the character touches it.
class AnimationRotate;

class Pickup : public LGF::Entities::EntityTemplated<PickupTemplate> {
public:
    using PickupType = ::PickupType;

    static constexpr float BOB_HEIGHT = 0.4f;
    static constexpr float BOB_SPEED = 3.0f;
    // Frames shown per animation frame.
    static constexpr int FRAMES_PER_SPRITE = 2;
    static constexpr float PRIZE_SPIN_SPEED = 500.0f;
    static constexpr float DISAPPEAR_TIME = 0.5f;

    static void Register(platform::ComponentRegistry& registry);

    // Takes hold of its parts once: the editor's handles to them lapse with each lending.
    void OnAllocate() override;
    bool InitTemplate() override;
    void OnDespawn() override;
    void Update() override;

    // The character touched it: the reward, its effect and sound, once.
    void OnCollect();
    // Left behind: it shrinks away and goes back to its pool.
    void Disappear();

    PickupType GetPickupType() const { return m_template ? m_template->Type() : PickupType::SOFT_CURRENCY; }
    bool IsCollected() const { return m_isCollected; }
    platform::SceneObject* Holder() const { return m_parts.holder; }
    platform::SpriteRenderer* Renderer() const { return m_parts.spriteRenderer; }
    AnimationRotate* Rotator() const { return m_parts.rotator; }
    const std::vector<platform::SceneObject*>& Effects() const { return m_parts.effects; }
    platform::Collider2D* Collider() const { return m_parts.collider; }

    platform::Ref<platform::SceneObject> m_holder;
    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
    platform::Ref<AnimationRotate> m_rotator;
    std::vector<platform::Ref<platform::SceneObject>> m_effects;
    platform::Ref<platform::Collider2D> m_collider;

private:
    // The pickup's own children: they live exactly as long as it does.
    struct Parts {
        platform::SceneObject* holder = nullptr;
        platform::SpriteRenderer* spriteRenderer = nullptr;
        AnimationRotate* rotator = nullptr;
        std::vector<platform::SceneObject*> effects;
        platform::Collider2D* collider = nullptr;
    };

    bool IsCoin() const;
    void ShowFrame(int frame);
    void AdvanceFrame();

    bool m_isCollected = false;
    std::int32_t m_currentSprite = 0;
    std::int32_t m_frameCounter = 0;
    platform::Tween m_disappearTween;
    Parts m_parts;
};
