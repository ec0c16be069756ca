/*
 * Keeps scenery passing the camera by recycling copies between a despawned pool and a spawned
 * list. SetScenerySelection draws the zone's template mix and starts a routine that fills the
 * pool. SpawnScenery moves a copy into view at a free depth slot, and DespawnScenery gives the
 * slot back and pools or destroys the copy. UpdateScenery drives both, and Init must run before it
 * to set the templates, the limit and the slots.
 */
#include "gameplay/scenery/LevelSceneryManager.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "core/toolkit/ExtensionsList.h"
#include "gameplay/scenery/Scenery.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/random/Random.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

using platform::Vector3;

namespace {

constexpr float NEAREST_Z = 20.0f;
constexpr float FARTHEST_Z = 499.0f;
constexpr float SCALE_NEAR = 20.0f;
constexpr float SCALE_FAR = 500.0f;
constexpr float SCALE_FACTOR = 1.6f;
constexpr float AIR_MIN = 0.5f;
constexpr float AIR_MAX = 1.2f;
constexpr float HALF_PI = std::numbers::pi_v<float> * 0.5f;

// Refs whose target is gone are skipped, so the result can be shorter than the list and its
// indices need not match.
template <typename T>
std::vector<T*> Live(const std::vector<platform::Ref<T>>& refs)
{
    std::vector<T*> live;
    for (const auto& ref : refs)
        if (T* target = ref.Get()) live.push_back(target);
    return live;
}

} // namespace

Level::LevelSceneryManager::LevelSceneryManager(Level& level) : m_level(level)
{
    m_despawnedScenery.reserve(MAX_SCENERY);
    m_spawnedScenery.reserve(MAX_SCENERY);
    m_scenerySlots.reserve(MAX_SCENERY);
}

Level::LevelSceneryManager::~LevelSceneryManager()
{
    // The fill routine works on this object's members, so it must not outlive them.
    m_spawnRoutine.Stop();
}

std::vector<std::string> Level::LevelSceneryManager::FindSceneryTemplates(const platform::Engine& engine)
{
    std::vector<std::string> names;
    const auto folder = engine.Assets().Resolve(std::string("templates/") + RESOURCE_FOLDER);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
            names.push_back(std::string(RESOURCE_FOLDER) + "/" + entry.path().stem().string());
    // Directory order is unspecified; sorting gives each template the same index on every run,
    // which the zone's shuffle of indices builds on.
    std::sort(names.begin(), names.end());
    return names;
}

Level::LevelSceneryManager::SlotPlacement Level::LevelSceneryManager::GetSlotPlacement(int slot)
{
    // Ease-out sine over depth crowds the slots near the front; ease-in sine over scale keeps
    // far objects their size on screen.
    const float t = static_cast<float>(slot) / static_cast<float>(MAX_SCENERY);
    // Slot 0 gives z 499. Halfway, t is 0.5, the sine about 0.707 and z about 160. Slots end at
    // MAX_SCENERY - 1, so z 20 is approached but not reached.
    const float z = FARTHEST_Z + (NEAREST_Z - FARTHEST_Z) * std::sin(t * HALF_PI);
    const float u = std::clamp(z / SCALE_FAR, 0.0f, 1.0f);
    const float scale = SCALE_FACTOR * (SCALE_NEAR + (SCALE_FAR - SCALE_NEAR) * (1.0f - std::cos(u * HALF_PI)));
    return {z, scale};
}

void Level::LevelSceneryManager::Init()
{
    Init(FindSceneryTemplates(m_level.GetEngine()));
}

void Level::LevelSceneryManager::Init(std::vector<std::string> sceneryResources)
{
    m_sceneryResources = std::move(sceneryResources);
    if (static_cast<int>(m_sceneryResources.size()) < MAX_SCENERY_TYPES)
        platform::Logger::Error("Not enough scenery types!");
    m_shuffledList.reserve(m_sceneryResources.size());
    // Sections are grouped in tens, so section 27 is in zone 2. Forcing drops the frame's wait
    // between copies, as the loop below already draws on the pool.
    SetScenerySelection(m_level.CurrentSection() / 10, true);

    m_sceneryLimit = MIN_SCENERY;
    m_scenerySlots.clear();
    for (int i = 0; i < MAX_SCENERY; ++i) m_scenerySlots.push_back(i);
    LGF::ExtensionsList::Shuffle(m_scenerySlots, 0);

    if (!m_level.DoingTutorial()) {
        // Spreads the first copies over the view instead of bringing them in at the edge: with a
        // count of 4 they get 0, 0.25, 0.5 and 0.75 of the way. A count of 0 skips the loop and
        // its division.
        const int count = static_cast<int>(std::trunc(GetNumAllowedScenery()));
        for (int i = 0; i < count; ++i) SpawnScenery(static_cast<float>(i) / static_cast<float>(count));
    }
    m_cullCheck = 0;
}

void Level::LevelSceneryManager::SetScenerySelection(int zoneNumber, bool forceImmediate)
{
    // The shuffle, the type count and later each MakeCopy draw from this one generator in a fixed
    // order, so an added or moved draw changes the mix of a zone.
    m_randomScenery.Init(zoneNumber);
    m_shuffledList.clear();
    for (int i = 0; i < static_cast<int>(m_sceneryResources.size()); ++i) m_shuffledList.push_back(i);
    LGF::ExtensionsList::Shuffle(m_shuffledList, m_randomScenery, 0);
    m_numAllowedTypes = m_randomScenery.Range(MIN_SCENERY_TYPES, MAX_SCENERY_TYPES);

    // Pooled copies of the old zone go at once; those in view are only marked, so they stay until
    // they are culled instead of vanishing on screen.
    ClearPool();
    for (Scenery* scenery : InView()) scenery->SetDeleteOnDespawn();

    // An earlier fill may still be running and would go on adding copies beside the new one.
    m_spawnRoutine.Stop();
    m_spawnRoutine = m_level.GetEngine().GetScheduler().Start(CoSpawnScenery(forceImmediate),
                                                              m_level.GetSceneObject().Id());
}

void Level::LevelSceneryManager::ClearPool()
{
    for (Scenery* scenery : Live(m_despawnedScenery)) m_level.GetScene().Destroy(scenery->GetSceneObject());
    m_despawnedScenery.clear();
}

platform::Routine Level::LevelSceneryManager::CoSpawnScenery(bool forceImmediate)
{
    for (int i = 0; i < MAX_SCENERY; ++i) {
        MakeCopy();
        if (!forceImmediate) co_await platform::NextFrame{};
    }
}

void Level::LevelSceneryManager::MakeCopy()
{
    // The draw is made even when the folder holds fewer templates than the zone asks for,
    // so the zone's mix stays the same; the pick is then capped.
    const int types = std::min(m_numAllowedTypes, static_cast<int>(m_shuffledList.size()));
    const int k = m_randomScenery.Range(0, m_numAllowedTypes);
    if (types <= 0) return;
    // With 6 types asked for and 4 templates, a k of 5 becomes 3, so the last template in the
    // shuffled order takes the surplus draws.
    const std::string& name = m_sceneryResources[static_cast<std::size_t>(m_shuffledList[static_cast<std::size_t>(std::min(k, types - 1))])];
    platform::SceneObject* copy = m_level.GetEngine().GetTemplates().Instantiate(name, &m_level.GetSceneObject());
    if (!copy) return;
    auto* scenery = copy->GetComponent<Scenery>();
    if (!scenery) {
        platform::Logger::Error("Scenery: template '" + name + "' has no Scenery component.");
        m_level.GetScene().Destroy(*copy);
        return;
    }
    scenery->Init(m_level.SceneryMaterial());
    m_despawnedScenery.emplace_back(scenery);
}

float Level::LevelSceneryManager::GetNumAllowedScenery() const
{
    // The fraction matters: at 4.5 UpdateScenery still spawns a fifth copy, since 4.5 is more than
    // 4, while Init truncates to 4.
    return std::min(static_cast<float>(m_sceneryLimit), m_level.EarlyGameSceneryLimit());
}

// Lowering the limit removes nothing by itself; UpdateScenery stops spawning until culling has
// brought the count down.
void Level::LevelSceneryManager::AdjustSceneryCount(int quality)
{
    const float q = std::clamp(static_cast<float>(quality), 0.0f, 100.0f);
    m_sceneryLimit = static_cast<int>(std::trunc(LGF::ExtensionsFloat::Map(
        q, 0.0f, 100.0f, static_cast<float>(MIN_SCENERY), static_cast<float>(MAX_SCENERY))));
}

void Level::LevelSceneryManager::SpawnScenery(std::optional<float> xOffset)
{
    std::erase_if(m_despawnedScenery, [](const platform::Ref<Scenery>& ref) { return !ref.Get(); });
    if (m_despawnedScenery.empty() || m_scenerySlots.empty()) return;

    const int pick = platform::Random::Range(0, static_cast<int>(m_despawnedScenery.size()));
    Scenery& scenery = *m_despawnedScenery[static_cast<std::size_t>(pick)].Get();
    m_despawnedScenery.erase(m_despawnedScenery.begin() + pick);
    m_spawnedScenery.emplace_back(&scenery);

    const int slotIndex = platform::Random::Range(0, static_cast<int>(m_scenerySlots.size()));
    const int slot = m_scenerySlots[static_cast<std::size_t>(slotIndex)];
    m_scenerySlots.erase(m_scenerySlots.begin() + slotIndex);
    LGF::ExtensionsList::Shuffle(m_scenerySlots, 0);

    const SlotPlacement placement = GetSlotPlacement(slot);
    const float s = placement.scale;
    const LevelLinks& links = m_level.Links();
    const float lensZ = links.cameraLensZ ? links.cameraLensZ() : 0.0f;
    const float radians = links.radiansToEdge ? links.radiansToEdge() : 0.0f;
    const float halfWidth = (placement.z - lensZ) * std::tan(radians);
    const platform::Bounds& bounds = scenery.Bounds();
    // Both are offsets from the camera's x: at enter the copy's left side touches the right edge
    // of the view, at cull its right side touches the left edge. With half-width 10, scale 2 and
    // bounds from -1 to 1 they are 12 and -12, and an xOffset of 0.25 gives -6.
    const float enter = halfWidth - s * bounds.Min().x;
    const float cull = -halfWidth - s * bounds.Max().x;
    const float offset = xOffset ? cull + (enter - cull) * *xOffset : enter;

    const float y = scenery.Placement() == Scenery::PlacementType::AIR ? s * platform::Random::Range(AIR_MIN, AIR_MAX) : 0.0f;
    auto& transform = scenery.GetTransform();
    transform.SetPosition({m_level.CameraX() + offset, y, placement.z});
    transform.SetLocalScale({s, s, s});
    scenery.Spawn(slot, cull);
}

void Level::LevelSceneryManager::DespawnScenery(int index)
{
    Scenery* scenery = m_spawnedScenery[static_cast<std::size_t>(index)].Get();
    m_spawnedScenery.erase(m_spawnedScenery.begin() + index);
    if (!scenery) return;
    m_scenerySlots.push_back(scenery->ZSlot());
    // A copy marked by a zone change is destroyed instead of pooled, which keeps old scenery out
    // of the new mix; its slot is already free again.
    if (m_numAllowedTypes <= 0 || scenery->DeleteOnDespawn()) {
        scenery->Despawn();
        m_level.GetScene().Destroy(scenery->GetSceneObject());
        return;
    }
    scenery->Despawn();
    m_despawnedScenery.emplace_back(scenery);
}

void Level::LevelSceneryManager::DropDestroyedInView()
{
    // A copy destroyed from outside gives its slot back with it. Its slot is unknown once it
    // is gone, so every slot not held by a live copy is free again.
    const auto before = m_spawnedScenery.size();
    std::erase_if(m_spawnedScenery, [](const platform::Ref<Scenery>& ref) { return !ref.Get(); });
    if (before == m_spawnedScenery.size()) return;
    m_scenerySlots.clear();
    std::vector<bool> held(MAX_SCENERY, false);
    for (Scenery* scenery : InView())
        if (scenery->ZSlot() >= 0 && scenery->ZSlot() < MAX_SCENERY) held[static_cast<std::size_t>(scenery->ZSlot())] = true;
    for (int i = 0; i < MAX_SCENERY; ++i)
        if (!held[static_cast<std::size_t>(i)]) m_scenerySlots.push_back(i);
}

void Level::LevelSceneryManager::UpdateScenery(float cameraXPos)
{
    DropDestroyedInView();
    if (!m_spawnedScenery.empty()) {
        // One copy is checked per call, in turn. The remainder brings the index back into range
        // after the end is reached or the list has shrunk: 5 with 5 copies becomes 0.
        m_cullCheck %= static_cast<int>(m_spawnedScenery.size());
        if (Scenery* scenery = m_spawnedScenery[static_cast<std::size_t>(m_cullCheck)].Get();
            scenery && cameraXPos > scenery->CullPos())
            DespawnScenery(m_cullCheck);
    }
    // Comes after the cull, so a slot or copy just released can be used again in the same call.
    if (GetNumAllowedScenery() > static_cast<float>(m_spawnedScenery.size())) SpawnScenery();
    m_cullCheck += 1;
    const LevelLinks& links = m_level.Links();
    std::optional<Vector3> character;
    if (links.characterPosition) character = links.characterPosition();
    for (Scenery* scenery : InView()) scenery->UpdateScenery(character);
}

// Moves each copy and its cull position by the same x, so it still leaves at the same point of the
// view. Pooled copies need no shift, as SpawnScenery places them afresh.
void Level::LevelSceneryManager::ResetGamePosition(Vector3 offset)
{
    for (Scenery* scenery : InView()) {
        auto& transform = scenery->GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + offset);
        scenery->SetCullPos(scenery->CullPos() + offset.x);
    }
}

std::vector<Scenery*> Level::LevelSceneryManager::Pool() const
{
    return Live(m_despawnedScenery);
}

std::vector<Scenery*> Level::LevelSceneryManager::InView() const
{
    return Live(m_spawnedScenery);
}
