#pragma once

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"
#include "progress/prizes/PrizeRecord.h"

namespace platform {
class ComponentRegistry;
}

#include <string>

class CatalogItemDefinition;
class PrizeMachine;

// One prize ball tumbling in a machine's spinner; it keeps the record it shows.
class PrizeObject : public platform::Component {
public:
    // Impacts at or below this make no sound.
    static constexpr float IMPACT_THRESHOLD = 10.0f;
    static constexpr float FINAL_SCALE = 0.9f;

    static void Register(platform::ComponentRegistry& registry);
    template <typename Builder>
    static Builder& AddFields(Builder& builder)
    {
        return builder.Field("m_rigidbody", &PrizeObject::m_rigidbody)
            .Field("m_backing", &PrizeObject::m_backing)
            .Field("m_glow", &PrizeObject::m_glow)
            .Field("m_sortingGroup", &PrizeObject::m_sortingGroup)
            .Field("m_impactSound", &PrizeObject::m_impactSound);
    }

    // The scale factors of the ball kinds, before the final 0.9.
    static float PowerupScale(int amount);
    static float CurrencyScale(int value);
    // Volume of a hit of that impulse at that distance from the camera; none at or below the threshold.
    static float ImpactVolume(float impulse, float cameraDistance);

    void Init(PrizeMachine& parent, PrizeHandle record);
    // The set-up of a ball that sits in no machine (the home egg).
    void Init(PrizeHandle record);
    void SetPhysicsEnabled(bool on);
    void Appear();
    void Disappear();
    void Destroy();
    void ApplyItemEffects();

    const PrizeHandle& GetPrize() const { return m_prize; }
    const CatalogItemDefinition* GetItem() const { return m_item; }
    platform::Vector2 GetPosition() const;
    platform::Rigidbody2D* GetRigidbody2D() const { return m_rigidbody.Get(); }
    void SetSoundEnabled(bool enabled) { m_soundEnabled = enabled; }
    bool SoundEnabled() const { return m_soundEnabled; }
    void SetSortingOrder(int order);

    void OnCollisionEnter(const platform::Collision2D& collision) override;

    platform::Ref<platform::Rigidbody2D> m_rigidbody;
    platform::Ref<platform::SpriteRenderer> m_backing;
    platform::Ref<platform::SpriteRenderer> m_glow;
    platform::Ref<platform::SortingGroup> m_sortingGroup;
    std::string m_impactSound;

protected:
    void ForgetPrize() { m_prize.reset(); }

    const CatalogItemDefinition* m_item = nullptr;

private:
    PrizeHandle m_prize;
    platform::Ref<PrizeMachine> m_parent;
    platform::Ref<platform::Collider2D> m_collider;
    bool m_soundEnabled = false;
};
