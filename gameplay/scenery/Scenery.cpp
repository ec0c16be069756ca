/*
 * Prepares a scenery copy once and then switches it on and off as the pool reuses it. Init builds
 * the extra pieces, gathers waves and eyes from the finished hierarchy and leaves the copy
 * inactive. Spawn and Despawn then work from those gathered lists, skipping handles whose object
 * is gone.
 */
#include "gameplay/scenery/Scenery.h"

#include "gameplay/rig/CharacterEye.h"
#include "gameplay/scenery/ProcAnimBase.h"
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/data/JsonMath.h"
#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"

#include <algorithm>

void Scenery::Init(const std::shared_ptr<platform::Material>& sceneryMaterialInstance)
{
    for (const auto& ref : m_spriteRenderers)
        if (auto* sprite = ref.Get()) sprite->SetSharedMaterial(sceneryMaterialInstance);
    // Expansion comes before the waves and eyes are gathered below, so those on the built pieces
    // are found too.
    for (auto* expansion : GetSceneObject().GetComponentsInChildren<ProcAnimBase>(true)) {
        expansion->Expand();
        // Pieces built here are tinted and fogged like the rest of the copy.
        for (const auto& added : expansion->AddedObjects())
            if (auto* piece = added.Get())
                for (auto* sprite : piece->GetComponentsInChildren<platform::SpriteRenderer>(true))
                    sprite->SetSharedMaterial(sceneryMaterialInstance);
    }
    m_periodicAnims.clear();
    for (auto* anim : GetSceneObject().GetComponentsInChildren<SceneryAnimationPeriodicComponent>(true))
        m_periodicAnims.emplace_back(anim);
    CollectEyes();
    for (const auto& ref : m_eyes)
        if (auto* eye = ref.Get()) eye->Init("");
    m_deleteOnDespawn = false;
    GetSceneObject().SetActive(false);
}

void Scenery::CollectEyes()
{
    // An eye that follows a parent eye updates after it, so it reads this frame's look.
    auto eyes = GetSceneObject().GetComponentsInChildren<CharacterEye>(true);
    std::stable_partition(eyes.begin(), eyes.end(), [](const CharacterEye* eye) { return !eye->m_parent.Get(); });
    m_eyes.assign(eyes.begin(), eyes.end());
    // Radii share their index with m_eyes, so both lists must be filled in the same order.
    m_eyeRadii.clear();
    for (const CharacterEye* eye : eyes) m_eyeRadii.push_back(eye->m_moveRadius);
}

// The caller must set position and scale first, as both are read here. At x 30 with a cullPos of
// 4, m_cullPos becomes 26.
void Scenery::Spawn(int zSlot, float cullPos)
{
    GetSceneObject().SetActive(true);
    m_zSlot = zSlot;
    m_cullPos = GetTransform().Position().x - cullPos;
    if (auto* group = m_sortingGroup.Get()) group->SetSortingOrder(zSlot);
    // An eye reaches in world units, so its reach grows with the copy's scale.
    const float scale = GetTransform().LocalScale().x;
    // Each radius is worked out from the authored value, not the current one, so reuse does not
    // compound it: 0.2 at scale 2 gives 0.4 on every spawn.
    for (std::size_t i = 0; i < m_eyes.size(); ++i)
        if (auto* eye = m_eyes[i].Get()) eye->m_moveRadius = m_eyeRadii[i] * scale;
    for (const auto& ref : m_periodicAnims)
        if (auto* anim = ref.Get()) anim->StartAnim();
}

void Scenery::Despawn()
{
    GetSceneObject().SetActive(false);
    for (const auto& ref : m_periodicAnims)
        if (auto* anim = ref.Get()) anim->StopAnim();
}

void Scenery::UpdateScenery(std::optional<platform::Vector3> character)
{
    // List order matters here: CollectEyes put the eyes without a parent first.
    for (const auto& ref : m_eyes)
        if (auto* eye = ref.Get()) eye->UpdateEye(character);
}

void Scenery::Validate() const
{
    if (!m_sortingGroup.Get()) platform::Logger::Error("Need to assign sorting layer on Scenery: " + GetSceneObject().Name());
}

namespace nlohmann {

void adl_serializer<platform::Bounds>::from_json(const json& value, platform::Bounds& bounds)
{
    if (!value.is_object()) throw json::type_error::create(302, "expected {\"min\", \"max\"}", &value);
    platform::Vector3 min;
    platform::Vector3 max;
    // Both corners are read into locals, and at() throws on a missing key, so a failed read leaves
    // bounds untouched.
    platform::from_json(value.at("min"), min);
    platform::from_json(value.at("max"), max);
    bounds.SetMinMax(min, max);
}

} // namespace nlohmann
