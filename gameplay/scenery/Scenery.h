#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Material;
class SortingGroup;
class SpriteRenderer;
} // namespace platform

class CharacterEye;
class SceneryAnimationPeriodicComponent;

// One background object: pooled by the level's scenery manager, placed at a depth slot,
// its eyes following the character and its waves running while it is in view.
class Scenery : public platform::Component {
public:
    enum class PlacementType : std::int32_t { GROUND = 0, AIR = 1 };

    static constexpr float MAX_BLURRINESS = 0.14f;

    void Init(const std::shared_ptr<platform::Material>& sceneryMaterialInstance);
    void Spawn(int zSlot, float cullPos);
    void Despawn();
    // The eyes look at the character when there is one, else wander.
    void UpdateScenery(std::optional<platform::Vector3> character);
    void SetDeleteOnDespawn() { m_deleteOnDespawn = true; }
    // An editor check: logs a copy that has no sorting group.
    void Validate() const;

    int ZSlot() const { return m_zSlot; }
    PlacementType Placement() const { return m_placement; }
    float CullPos() const { return m_cullPos; }
    void SetCullPos(float cullPos) { m_cullPos = cullPos; }
    const platform::Bounds& Bounds() const { return m_bounds; }
    bool DeleteOnDespawn() const { return m_deleteOnDespawn; }
    const std::vector<platform::Ref<CharacterEye>>& Eyes() const { return m_eyes; }
    const std::vector<platform::Ref<SceneryAnimationPeriodicComponent>>& PeriodicAnims() const { return m_periodicAnims; }

    // Editor fields.
    PlacementType m_placement = PlacementType::GROUND;
    platform::Ref<platform::SortingGroup> m_sortingGroup;
    platform::Bounds m_bounds;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_spriteRenderers;

private:
    void CollectEyes();

    int m_zSlot = 0;
    std::vector<platform::Ref<SceneryAnimationPeriodicComponent>> m_periodicAnims;
    std::vector<platform::Ref<CharacterEye>> m_eyes;
    // The eyes' reach as authored, in the copy's own units.
    std::vector<float> m_eyeRadii;
    float m_cullPos = 0.0f;
    bool m_deleteOnDespawn = false;
};

// Bounds in templates read as {"min": [x, y, z], "max": [x, y, z]}.
namespace nlohmann {
template <>
struct adl_serializer<platform::Bounds> {
    static void from_json(const json& value, platform::Bounds& bounds);
};
} // namespace nlohmann
