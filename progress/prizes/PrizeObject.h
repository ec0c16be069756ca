#pragma once

#include "platform/physics/Rigidbody2D.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"
#include "progress/prizes/PrizeRecord.h"

#include <string>

namespace platform {
class ComponentRegistry;
}

class CatalogItemDefinition;
class PrizeMachine;

// One prize ball tumbling in a machine's spinner; it keeps the record it shows. The egg, the
// powerup ball and the coin ball derive from it and differ only in their set-up.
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
    // Lights a glow at full white and fades it out over a second: a ball appearing, a machine's belly.
    static void FlashGlow(platform::Engine& engine, platform::SpriteRenderer& glow);

    // A winner's move time per unit of distance to the winning point, and to the holding point.
    static constexpr float ESCAPE_TIME_PER_UNIT = 0.25f;
    static constexpr float HOLD_MOVE_TIME = 0.25f;

    // Glow off, collider found, machine and record kept, impact sounds on.
    void Init(PrizeMachine& parent, PrizeHandle record);
    // The set-up of a ball that sits in no machine (the home egg).
    void Init(PrizeHandle record);
    void SetPhysicsEnabled(bool on);
    void Appear();
    void Disappear();
    void Destroy();
    void ApplyItemEffects();
    // The winner's way out: pulled to the winning point, then to the holding point, and held.
    platform::Routine CoEscapePrizeSpinner();

    const PrizeHandle& GetPrize() const { return m_prize; }
    const CatalogItemDefinition* GetItem() const { return m_item; }
    platform::Vector2 GetPosition() const;
    platform::Rigidbody2D* GetRigidbody2D() const { return m_rigidbody.Get(); }
    PrizeMachine* GetParentMachine() const { return m_parent.Get(); }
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
    platform::Routine CoMoveBodyTo(platform::Ref<platform::SceneObject> target, float moveTime);

    const CatalogItemDefinition* m_item = nullptr;

private:
    PrizeHandle m_prize;
    platform::Ref<PrizeMachine> m_parent;
    platform::Ref<platform::Collider2D> m_collider;
    bool m_soundEnabled = false;
};
