#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "progress/prizes/PrizeObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LGF::Entities {
class EntityParticle;
}

// An egg with a head inside: a head ball in the head machine, and the egg every run hatches
// from on the start pillar. A won head ball becomes that home egg.
class Egg : public PrizeObject {
public:
    static constexpr const char* EGG_TEMPLATE_PATH = "egg";
    static constexpr float SCALE_ADD = 0.2f;

    static void Register(platform::ComponentRegistry& registry);

    // An egg from the template at the position, no rotation; none (logged) without one.
    static Egg* InstantiateEgg(platform::Vector3 position);
    // The head's character scale plus SCALE_ADD; a head without a character counts as 1.
    static float EggScaleFor(std::string_view headId);
    // Whether crack `index` of `count` shows at that crack progress.
    static bool ShowsCrack(int index, int count, float progress);

    // A head ball of the machine for the record.
    void InitPrizeEgg(PrizeMachine& machine, PrizeHandle record);
    // No lasting powerup effect, no new-egg effects, no cracks.
    void InitCommon();
    bool IsPrize() const { return static_cast<bool>(GetPrize()); }
    // Landed on the pad: the body stops where it is.
    void HitPrizePad();
    void SetNotPrize();
    void ShowCracks(float progress);
    void ShowNewEffects(bool value);

    platform::Ref<platform::SceneObject> m_newEffects;
    std::vector<platform::Ref<platform::SceneObject>> m_cracks;

protected:
    platform::Ref<LGF::Entities::EntityParticle> m_powerupParticlePersistent;
    float m_scale = 1.0f + SCALE_ADD;
    std::optional<std::string> m_powerup;
};
