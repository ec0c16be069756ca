#pragma once

#include "core/procgen/RandomState.h"
#include "gameplay/level/Level.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Ref.h"

#include <optional>
#include <string>
#include <vector>

class Scenery;

// Pools the background objects of the level, places them at twenty depth slots just beyond
// the right screen edge and culls them past the left one; every ten sections form a zone
// whose template mix is seeded by the zone number.
class Level::LevelSceneryManager {
public:
    static constexpr int MIN_SCENERY = 8;
    static constexpr int MAX_SCENERY = 20;
    static constexpr int MIN_SCENERY_TYPES = 2;
    static constexpr int MAX_SCENERY_TYPES = 5;
    static constexpr const char* RESOURCE_FOLDER = "Scenery";

    // Where a slot's objects stand and how large they are drawn.
    struct SlotPlacement {
        float z = 0.0f;
        float scale = 1.0f;
    };

    explicit LevelSceneryManager(Level& level);
    ~LevelSceneryManager();
    LevelSceneryManager(const LevelSceneryManager&) = delete;
    LevelSceneryManager& operator=(const LevelSceneryManager&) = delete;

    // The templates of the resource folder, in name order so a zone looks alike everywhere.
    static std::vector<std::string> FindSceneryTemplates(const platform::Engine& engine);
    static SlotPlacement GetSlotPlacement(int slot);

    void Init();
    void Init(std::vector<std::string> sceneryResources);
    void SetScenerySelection(int zoneNumber, bool forceImmediate);
    void UpdateScenery(float cameraXPos);
    void AdjustSceneryCount(int quality);
    void ResetGamePosition(platform::Vector3 offset);
    float GetNumAllowedScenery() const;
    void SpawnScenery(std::optional<float> xOffset = std::nullopt);
    void DespawnScenery(int index);
    platform::Routine CoSpawnScenery(bool forceImmediate);

    int SceneryLimit() const { return m_sceneryLimit; }
    int NumAllowedTypes() const { return m_numAllowedTypes; }
    const std::vector<int>& ShuffledList() const { return m_shuffledList; }
    const std::vector<int>& FreeSlots() const { return m_scenerySlots; }
    const std::vector<std::string>& SceneryResources() const { return m_sceneryResources; }
    // Live copies only; a destroyed one reads as none.
    std::vector<Scenery*> Pool() const;
    std::vector<Scenery*> InView() const;

private:
    void MakeCopy();
    void ClearPool();
    void DropDestroyedInView();

    Level& m_level;
    std::vector<platform::Ref<Scenery>> m_despawnedScenery;
    std::vector<platform::Ref<Scenery>> m_spawnedScenery;
    std::vector<std::string> m_sceneryResources;
    std::vector<int> m_shuffledList;
    std::vector<int> m_scenerySlots;
    int m_cullCheck = 0;
    int m_sceneryLimit = MIN_SCENERY;
    int m_numAllowedTypes = 0;
    LGF::ProcGen::RandomState m_randomScenery;
    platform::RoutineHandle m_spawnRoutine;
};
