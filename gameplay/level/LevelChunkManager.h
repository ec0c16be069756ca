/*
 * Keeps the layout cursor, counters, random streams and pillar lists, along with the numbers that
 * shape widths, gaps and section lengths. Pillars move between two lists: SpawnChunk takes them
 * from the pool into the row, and UpdateChunks returns them once sunk and left behind. ResetChunks
 * re-lays pillars already in the row without passing them through the pool. Being nested in Level,
 * the class can use Level's private members.
 */
#pragma once

#include "core/procgen/RandomState.h"
#include "gameplay/level/ChunkType.h"
#include "gameplay/level/Level.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace LGF::Entities {
class EntityBase;
}

class LevelChunk;
class Theme;

// Lays the level: an endless row of pooled pillars grouped into numbered sections, drawn from
// three seeded streams so every player meets the same layout.
class Level::LevelChunkManager {
public:
    static constexpr int MIN_CHUNKS_EARLY_GAME = 3;
    static constexpr int MAX_CHUNKS_EARLY_GAME = 3;
    static constexpr int MIN_CHUNKS_LATE_GAME = 10;
    static constexpr int MAX_CHUNKS_LATE_GAME = 20;
    // Taken off the longest late section so that the extra pillars at a zone's end bring it back
    // to 20 at most in the early zones.
    static constexpr int END_OF_ZONE_RAMP = 3;
    static constexpr int NUM_SECTIONS_PER_ZONE = 10;
    static constexpr int NUM_SPARE_CHUNKS = 5;
    static constexpr int NUM_CHECKPOINTS = 3;
    static constexpr int NUM_MAJOR_CHECKPOINTS = 1;
    // Widths and gaps reach their hardest form at this pillar of a run and stay there.
    static constexpr int PEAK_DIFFICULTY_CHUNKS = 100;
    static constexpr float MIN_CHUNK_SIZE_EASY = 6.0f;
    static constexpr float MIN_CHUNK_SIZE_HARD = 5.0f;
    static constexpr float MAX_CHUNK_SIZE = 16.0f;
    static constexpr float MIN_CHECKPOINT_SIZE = 10.0f;
    static constexpr float MAX_CHECKPOINT_SIZE = 12.0f;
    static constexpr float MAJOR_CHECKPOINT_10_SIZE = 16.0f;
    static constexpr float MAJOR_CHECKPOINT_100_SIZE = 16.0f;
    static constexpr float GAP_MIN = 1.1f;
    static constexpr float RANDOM_MOVE_CHANCE = 0.25f;
    static constexpr float CHANCE_FOR_PICKUP = 0.4f;
    static constexpr float PICKUP_CULL_DISTANCE = 60.0f;
    static constexpr int NUM_POOLED_DEFAULT = 25;
    static constexpr float TUTORIAL_WIDTH = 300.0f;
    static constexpr const char* PICKUP_CLASS = "pickup";
    static constexpr const char* COIN_PICKUP = "softCurrency";

    using PickupRef = platform::Ref<LGF::Entities::EntityBase>;

    void Init(Level& level);
    LevelChunk* SpawnChunk(bool isTutorialChunk);
    void UpdateChunks(float cameraXPos);
    void ResetChunks(int section);
    LevelChunk* GetStartChunk(int section) const;
    std::vector<LevelChunk*> GetSpawnedChunks() const;

    void SetNumChunksInSection(int section);
    float GetDifficulty(int section);
    float GetChunkWidth(ChunkType chunkType, int chunkNumber, int section);
    float GetChunkGap(int chunkNumber, int section);
    LevelChunk* InstantiateChunk(ChunkType type);
    LevelChunk* GetDespawnedChunk(ChunkType type);
    void TrySpawnPickup();
    void SpawnPickup(const std::string& pickupName);
    void UpdatePickups(float cameraXPos);

    void ShowChunks(bool visible);
    void SetThemeColor(const Theme& theme);
    void SetRippleColor(platform::Color water, platform::Color ripples);
    void FadeScores();
    void ResetGamePosition(platform::Vector3 offset);
    void CullPastPickups();

    int ChunkCount() const { return m_chunkCount; }
    int SpawningSection() const { return m_spawningSection; }
    int NumChunksInSection() const { return m_numChunksInSection; }
    int NumChunksInRun() const { return m_numChunksInRun; }
    float NextChunkPos() const { return m_nextChunkPos; }
    std::size_t PoolSize() const { return m_despawnedChunks.size(); }
    const std::vector<PickupRef>& SpawnedPickups() const { return m_spawnedPickups; }

private:
    void CompactSpawned();
    void RecycleOldest();
    bool IsLive(const PickupRef& pickup) const;
    DifficultyTuning Tuning() const;
    LevelChunk* NewestChunk() const;

    // Kept oldest first: the front is recycled and the back is the newest.
    std::vector<platform::Ref<LevelChunk>> m_spawnedChunks;
    std::vector<platform::Ref<LevelChunk>> m_despawnedChunks;
    std::vector<PickupRef> m_spawnedPickups;
    Level* m_parent = nullptr;
    // Not lowered by recycling or restarts, so pillar orders stay unique until Init.
    int m_chunkCount = 0;
    // Index of the pickup UpdatePickups looks at next.
    int m_pickupCheck = 0;
    // Left edge of the next pillar, with the gap before it already added.
    float m_nextChunkPos = 0.0f;
    int m_spawningSection = 0;
    int m_numChunksInSection = 0;
    int m_numChunksSpawnedInSection = 0;
    // Runs on across sections and starts again on a restart, so difficulty builds with the length
    // of a run.
    int m_numChunksInRun = 0;
    // Reseeded before each draw, so it carries nothing from one call to the next.
    LGF::ProcGen::RandomState m_difficultyRandom;
    // Reseeded for each section after 0; feeds heights, leans, movement, checkpoint widths and
    // pickups.
    LGF::ProcGen::RandomState m_levelRandom;
    // Feeds plain widths and gaps. It is separate from the level stream so a restart can rewind it
    // without changing the sections still to come.
    LGF::ProcGen::RandomState m_runRandom;
};
