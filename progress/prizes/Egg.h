#pragma once

#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "progress/prizes/PrizeObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ComponentRegistry;
class Engine;
class SceneObject;
} // namespace platform

namespace LGF::Entities {
class EntityParticle;
}

// The egg a head comes in: a ball in the head machine while it is a prize, and the home egg
// that drops onto the start pillar with the next run's head inside, shows the run's powerup
// and hatches when the run starts.
class Egg : public PrizeObject {
public:
    static constexpr const char* EGG_TEMPLATE_PATH = "egg";
    static constexpr float SCALE_ADD = 0.2f;
    // The drop starts this far above the resting height.
    static constexpr float DROP_HEIGHT = 2.0f;
    static constexpr float GROW_TIME = 0.5f;
    static constexpr float DROP_TIME = 1.0f;
    static constexpr float BIGGER_SCALE = 2.0f;
    static constexpr float BIGGER_TIME = 1.0f;
    static constexpr float BIGGER_OVERSHOOT = 2.0f;
    static constexpr float CRACKS_FROM = -0.2f;
    static constexpr float CRACKS_TO = 1.1f;
    static constexpr const char* BIGGER = "bigger";

    static void Register(platform::ComponentRegistry& registry);

    // An egg from its template at `position`, unrotated; none (logged) without the template.
    static Egg* InstantiateEgg(platform::Engine& engine, platform::Vector3 position);
    // The base scale of an egg holding that head: its character's scale plus SCALE_ADD (a head
    // without a character template counts as scale 1).
    static float ScaleForHead(std::string_view headId);
    // Whether crack `index` of `count` shows at that crack progress.
    static bool IsCrackShown(int index, int count, float progress);

    void InitPrizeEgg(PrizeMachine& machine, PrizeHandle record);
    // The home egg for a head of the catalogue.
    void InitGameEgg(const CatalogItemDefinition& item);
    // Drops in onto `target`, bouncing, with dust puffs where it lands.
    platform::Routine AppearOnHomeScreen(platform::Vector3 target);
    void ApplyPowerUp(const std::string& powerup);
    void Hatch();
    void ShowCracks(float progress);
    void ShowNewEffects(bool value);
    void SetNotPrize() { ForgetPrize(); }
    bool IsPrize() const { return GetPrize() != nullptr; }
    void HitPrizePad();
    void DoPuff(platform::Vector3 position);
    void InitCommon();

    float BaseScale() const { return m_scale; }
    const std::string& Powerup() const { return m_powerup; }
    LGF::Entities::EntityParticle* PowerupEffect() const;
    int CrackCount() const { return static_cast<int>(m_cracks.size()); }
    bool CrackShown(int index) const;
    bool NewEffectsShown() const;

    platform::Ref<platform::SceneObject> m_newEffects;
    std::vector<platform::Ref<platform::SceneObject>> m_cracks;

private:
    void TintBacking();
    void PlayHatchSounds() const;

    platform::Ref<LGF::Entities::EntityParticle> m_powerupParticlePersistent;
    float m_scale = 1.0f + SCALE_ADD;
    std::string m_powerup;
};
