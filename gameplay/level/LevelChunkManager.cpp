/*
 * Lays pillars from left to right at a running cursor, m_nextChunkPos, and takes them back once
 * they are used up. UpdateChunks drives this: it lays pillars ahead of the camera, rolls for a
 * pickup after each, then, during play, recycles at most one pillar and checks one pickup. Init
 * must run first, as it sets the parent level, seeds the streams and fills the pool. The layout
 * depends on the order of random draws, so adding, dropping or moving a draw changes what follows
 * it in that stream.
 */
#include "gameplay/level/LevelChunkManager.h"

#include "core/entities/EntityBase.h"
#include "core/entities/EntityManager.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/pickups/Pickup.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using LGF::ExtensionsFloat;

namespace {

// Equals the pool Init builds, 25 plain, 3 checkpoint and 1 major pillar, so the pool list can
// hold all of them without growing.
constexpr int SPAWNED_CAPACITY = 29;
constexpr int PICKUP_CAPACITY = 10;
constexpr float HEIGHT_STEP = 2.0f;
constexpr float MIN_HEIGHT = 4.0f;
constexpr float MAX_HEIGHT = 17.0f;
// An exponent below 1 lifts values between 0 and 1, so steps lean upwards: a draw of 0.5 becomes
// about 0.57, a step of about +0.3 instead of 0.
constexpr float HEIGHT_EXPONENT = 0.8f;
constexpr float MAX_PHASE = 6.2831855f;
constexpr float PICKUP_BETWEEN_CHANCE = 0.5f;
constexpr float PICKUP_ABOVE = 2.0f;
constexpr float EARLY_SECTIONS_LOG_DIFFICULTY = 0.2f;
// Twice GAP_MIN, so that half the maximum gap, used for early pillars, does not fall below the
// minimum gap.
constexpr float MIN_MAX_GAP = 2.2f;

// Lerp with its fraction held to [0, 1], so far forms hold from the 100th pillar of a run on.
float Lerp(float from, float to, float t)
{
    return ExtensionsFloat::Lerp(from, to, ExtensionsFloat::Clamp(t, 0.0f, 1.0f));
}

// Gives the fewest digits that read back as the same float, so 0.2 prints as "0.2" where
// std::to_string would print "0.200000".
std::string ShortestText(float value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

bool IsCheckpointKind(ChunkType type)
{
    return type == ChunkType::CHECKPOINT || type == ChunkType::MAJOR_CHECKPOINT_10
           || type == ChunkType::MAJOR_CHECKPOINT_100;
}

} // namespace

// Starts the layout afresh at the level's current section. It lays no pillar itself: the new ones
// wait in the pool until SpawnChunk takes them.
void Level::LevelChunkManager::Init(Level& level)
{
    m_parent = &level;
    m_spawnedChunks.clear();
    m_spawnedChunks.reserve(SPAWNED_CAPACITY);
    m_despawnedChunks.clear();
    m_despawnedChunks.reserve(SPAWNED_CAPACITY);
    m_spawnedPickups.clear();
    m_spawnedPickups.reserve(PICKUP_CAPACITY);
    m_chunkCount = 0;
    const int section = level.CurrentSection();
    // The level stream gets its seed in SetNumChunksInSection below, except in section 0, where it
    // keeps this default state. The difficulty stream is seeded at each use.
    m_levelRandom = LGF::ProcGen::RandomState();
    m_difficultyRandom = LGF::ProcGen::RandomState();
    m_runRandom = LGF::ProcGen::RandomState(section);
    m_nextChunkPos = 0.0f;
    m_numChunksSpawnedInSection = 0;

    // Has to follow the stream assignments above, which would otherwise wipe out the seed this
    // call sets.
    SetNumChunksInSection(section);
    m_numChunksInRun = 0;
    m_spawningSection = section;

    for (int i = 0; i < NUM_POOLED_DEFAULT; ++i) InstantiateChunk(ChunkType::DEFAULT);
    for (int i = 0; i < NUM_CHECKPOINTS; ++i) InstantiateChunk(ChunkType::CHECKPOINT);
    // Pillars for every hundredth section are not built ahead; GetDespawnedChunk makes one when it
    // is first asked for.
    for (int i = 0; i < NUM_MAJOR_CHECKPOINTS; ++i) InstantiateChunk(ChunkType::MAJOR_CHECKPOINT_10);
}

// Returns a corrected copy. A range below 1 would make the progress division in
// SetNumChunksInSection divide by zero or turn negative.
DifficultyTuning Level::LevelChunkManager::Tuning() const
{
    DifficultyTuning tuning = m_parent->Difficulty();
    // Read at use, the record itself untouched: values that would break the formulas are held.
    if (tuning.difficultyRange < 1) tuning.difficultyRange = 1;
    // Written so that NaN is caught as well, since a plain comparison with NaN is false and would
    // let it through.
    if (!std::isfinite(tuning.maxGap) || tuning.maxGap < MIN_MAX_GAP) tuning.maxGap = MIN_MAX_GAP;
    // A NaN exponent would carry through to the cast to int in SetNumChunksInSection, which is
    // undefined for NaN.
    if (!std::isfinite(tuning.difficultyCurve)) tuning.difficultyCurve = 0.5f;
    return tuning;
}

// Reseeding on each call makes the result depend on the section alone. It can be called any number
// of times, anywhere, without disturbing the level and run streams.
float Level::LevelChunkManager::GetDifficulty(int section)
{
    m_difficultyRandom.Init(section);
    return m_difficultyRandom.Value();
}

// Decides how many pillars the section holds and restarts the level stream for it. Section 0 has a
// single pillar and leaves the streams alone, sections 1 and 2 have three, and later ones grow
// with progress and shrink with difficulty.
void Level::LevelChunkManager::SetNumChunksInSection(int section)
{
    if (section == 0) {
        m_numChunksInSection = 1;
        return;
    }
    // Seeding by section number gives the section the same heights, leans and checkpoint width
    // whatever was drawn before it.
    m_levelRandom.Init(section);
    const float difficulty = GetDifficulty(section);
    if (section <= 2) {
        m_numChunksInSection = MIN_CHUNKS_EARLY_GAME;
    } else {
        const DifficultyTuning tuning = Tuning();
        const float progress =
            ExtensionsFloat::Clamp(static_cast<float>(section) / static_cast<float>(tuning.difficultyRange), 0.0f, 1.0f);
        // Runs from 17 pillars at difficulty 0 down to 10 at difficulty 1. The 3 taken off the
        // maximum leave room for the ramp added below.
        const float lateLength = Lerp(static_cast<float>(MAX_CHUNKS_LATE_GAME - END_OF_ZONE_RAMP),
                                      static_cast<float>(MIN_CHUNKS_LATE_GAME), difficulty);
        // With difficulty 0.5 the late length is 13.5. At progress 0.25 and a curve of 0.5 the
        // fraction is 0.5, so the base is 8.25, which the cast below cuts to 8.
        const float base = Lerp(static_cast<float>(MIN_CHUNKS_EARLY_GAME), lateLength,
                                ExtensionsFloat::ToPowerOf(progress, tuning.difficultyCurve));
        // Adds 1, 2 or 3 pillars to sections ending in 7, 8 or 9, less a cut that fades out
        // towards section 30. Section 9 gets 3 - 2 = 1 extra, section 29 gets 3 - 1 = 2.
        const int digitRamp = std::max(0, section % NUM_SECTIONS_PER_ZONE - 6);
        const int earlyCut = ExtensionsFloat::RoundUpToInt(
            ExtensionsFloat::Map(static_cast<float>(section), 1.0f, 30.0f, 2.0f, 0.0f));
        const int ramp = std::max(0, digitRamp - earlyCut);
        m_numChunksInSection = static_cast<int>(base + static_cast<float>(ramp));
    }
    // Sections 1 and 2 log a fixed 0.2 because their length ignores difficulty. Their widths and
    // gaps still use the value from GetDifficulty.
    const float shown = section <= 2 ? EARLY_SECTIONS_LOG_DIFFICULTY : difficulty;
    platform::Logger::Info("Spawning section: " + std::to_string(section) + ", Difficulty: " + ShortestText(shown));
}

// A plain pillar takes one draw from the run stream, a checkpoint one from the level stream, and
// the other types none. ResetChunks relies on this split to redraw plain widths without touching
// the level stream.
float Level::LevelChunkManager::GetChunkWidth(ChunkType chunkType, int chunkNumber, int section)
{
    switch (chunkType) {
    case ChunkType::DEFAULT: {
        const float u = m_runRandom.Value();
        const float d = GetDifficulty(section);
        // Higher difficulty means a higher exponent and narrower pillars. For u = 0.5 at the start
        // of a run, difficulty 0 gives r of about 0.59 and a width near 11.9, while difficulty 1
        // gives 0.125 and 7.25.
        const float r = ExtensionsFloat::ToPowerOf(u, Lerp(0.75f, 3.0f, d));
        float width = Lerp(Lerp(MIN_CHUNK_SIZE_EASY, MAX_CHUNK_SIZE, r), Lerp(MIN_CHUNK_SIZE_HARD, MAX_CHUNK_SIZE, r),
                           static_cast<float>(chunkNumber) / static_cast<float>(PEAK_DIFFICULTY_CHUNKS));
        // Early sections have a minimum width that falls from 10 in section 1 to about 6.4 in
        // section 9.
        if (section <= 9)
            width = std::max(width, ExtensionsFloat::Map(static_cast<float>(section), 1.0f, 10.0f, 10.0f, 6.0f));
        return width;
    }
    case ChunkType::TUTORIAL: return TUTORIAL_WIDTH;
    case ChunkType::CHECKPOINT: return m_levelRandom.Range(MIN_CHECKPOINT_SIZE, MAX_CHECKPOINT_SIZE);
    case ChunkType::MAJOR_CHECKPOINT_10: return MAJOR_CHECKPOINT_10_SIZE;
    case ChunkType::MAJOR_CHECKPOINT_100: return MAJOR_CHECKPOINT_100_SIZE;
    default: return 0.0f;
    }
}

// Takes exactly one run draw per call. The upper limit grows from half of maxGap at the start of a
// run to all of it by pillar 100.
float Level::LevelChunkManager::GetChunkGap(int chunkNumber, int section)
{
    const float maxGap = Tuning().maxGap;
    const float u = m_runRandom.Value();
    const float d = GetDifficulty(section);
    // Here difficulty lowers the exponent, which widens gaps. With maxGap 10 and u = 0.25 on the
    // first pillar, difficulty 1 gives r = 0.5 and a gap of 3.05, difficulty 0 gives 0.0625 and
    // about 1.34.
    const float r = ExtensionsFloat::ToPowerOf(u, Lerp(2.0f, 0.5f, d));
    float gap = Lerp(Lerp(GAP_MIN, maxGap / 2.0f, r), Lerp(GAP_MIN, maxGap, r),
                     static_cast<float>(chunkNumber) / static_cast<float>(PEAK_DIFFICULTY_CHUNKS));
    // The cap equals GAP_MIN in section 1, so each gap there is 1.1, and it rises to about 4.6 in
    // section 9 when maxGap is 10.
    if (section <= 9)
        gap = std::min(gap, ExtensionsFloat::Map(static_cast<float>(section), 1.0f, 10.0f, GAP_MIN, maxGap / 2.0f));
    return gap;
}

// Adds a new pillar to the pool, not to the row. Checkpoints share the plain pillar's template and
// differ only by the type given to Init. Returns null if the template is missing or has no
// LevelChunk.
LevelChunk* Level::LevelChunkManager::InstantiateChunk(ChunkType type)
{
    std::string templateName;
    if (type == ChunkType::TUTORIAL) templateName = m_parent->m_tutorialPillarTemplate;
    else if (type == ChunkType::DEFAULT || IsCheckpointKind(type)) templateName = m_parent->m_basicPillarTemplate;
    platform::SceneObject* copy = nullptr;
    if (!templateName.empty())
        copy = m_parent->GetEngine().GetTemplates().Instantiate(templateName, &m_parent->GetSceneObject());
    LevelChunk* chunk = copy ? copy->GetComponent<LevelChunk>() : nullptr;
    if (!chunk) {
        // Without this a copy lacking the component would stay behind in the scene.
        if (copy) m_parent->GetScene().Destroy(*copy);
        platform::Logger::Error("Couldn't find chunk type: " + std::string(ChunkTypeName(type)));
        return nullptr;
    }
    chunk->SetLevel(m_parent);
    chunk->Init(type);
    m_despawnedChunks.emplace_back(chunk);
    return chunk;
}

// The pillar returned is still listed in the pool; SpawnChunk removes it once it is laid. When
// none of the type is free the pool grows by one.
LevelChunk* Level::LevelChunkManager::GetDespawnedChunk(ChunkType type)
{
    for (const auto& pooled : m_despawnedChunks)
        if (LevelChunk* chunk = pooled.Get(); chunk && chunk->ChunkType() == type) return chunk;
    platform::Logger::Warning("Tried to spawn chunk of type " + std::string(ChunkTypeName(type))
                              + ", but failed to get one. Adding another to pool.");
    return InstantiateChunk(type);
}

// Searches from the back and passes over references whose pillar is gone.
LevelChunk* Level::LevelChunkManager::NewestChunk() const
{
    for (auto it = m_spawnedChunks.rbegin(); it != m_spawnedChunks.rend(); ++it)
        if (LevelChunk* chunk = it->Get()) return chunk;
    return nullptr;
}

// Lays one pillar at the cursor and moves the cursor past it and its gap. Null means nothing was
// laid and the cursor did not move, though a new section may already have been opened.
LevelChunk* Level::LevelChunkManager::SpawnChunk(bool isTutorialChunk)
{
    float rotation = m_parent->m_pillarBaseRotation;
    ChunkType type = ChunkType::TUTORIAL;
    float height = PILLAR_BASE_HEIGHT;
    float phase = 0.0f;
    bool respawn = true;
    LevelChunk* chunk = nullptr;

    if (isTutorialChunk) {
        // The tutorial pillar is made directly and bypasses the pool, which is why RecycleOldest
        // destroys it instead of keeping it.
        platform::SceneObject* copy = m_parent->GetEngine().GetTemplates().Instantiate(m_parent->m_tutorialPillarTemplate);
        chunk = copy ? copy->GetComponent<LevelChunk>() : nullptr;
        if (!chunk) {
            if (copy) m_parent->GetScene().Destroy(*copy);
            platform::Logger::Error("Couldnt get requested chunk type " + std::string(ChunkTypeName(type)));
            return nullptr;
        }
        chunk->SetLevel(m_parent);
        chunk->Init(type);
        m_parent->SetLastChunkTouched(chunk);
        rotation = 0.0f;
    } else {
        // Comes before the type is chosen, so the first pillar of the new section becomes its
        // checkpoint and the draws below already use the new section's seed.
        if (m_numChunksSpawnedInSection >= m_numChunksInSection) {
            m_spawningSection += 1;
            SetNumChunksInSection(m_spawningSection);
            m_numChunksSpawnedInSection = 0;
        }
        if (m_numChunksSpawnedInSection == 0) {
            // The test for 100 must come first, as those sections also divide by 10: 200 takes the
            // first branch, 30 the second and 31 the last.
            type = m_spawningSection % 100 == 0  ? ChunkType::MAJOR_CHECKPOINT_100
                   : m_spawningSection % 10 == 0 ? ChunkType::MAJOR_CHECKPOINT_10
                                                 : ChunkType::CHECKPOINT;
            height = PILLAR_BASE_HEIGHT + m_levelRandom.Range(-PILLAR_RANDOM_HEIGHT, 0.0f);
        } else {
            type = ChunkType::DEFAULT;
            const float a = ExtensionsFloat::ToPowerOf(m_levelRandom.Value(), HEIGHT_EXPONENT);
            const LevelChunk* last = NewestChunk();
            const float lastHeight = last ? last->GetHeight() : PILLAR_BASE_HEIGHT;
            // Steps at most 2 from the previous pillar, whatever its type, and stays between 4 and
            // 17.
            height = ExtensionsFloat::Clamp(lastHeight + Lerp(-HEIGHT_STEP, HEIGHT_STEP, a), MIN_HEIGHT, MAX_HEIGHT);
        }
        chunk = GetDespawnedChunk(type);
        if (!chunk) {
            platform::Logger::Error("Couldnt get requested chunk type " + std::string(ChunkTypeName(type)));
            return nullptr;
        }
        // True only when the row is empty. GetStartChunk later looks for this flag to find where a
        // restart begins.
        respawn = m_spawnedChunks.empty();
        if (respawn) m_parent->SetLastChunkTouched(chunk);
        if (type == ChunkType::DEFAULT) {
            // The phase is drawn only when the pillar is picked to move, so the number of level
            // draws differs between pillars but repeats for the same seed.
            if (m_levelRandom.Value() < RANDOM_MOVE_CHANCE) phase = m_levelRandom.Range(0.0f, MAX_PHASE);
            const float lean = m_parent->m_pillarRandomDegrees;
            rotation += m_levelRandom.Range(-lean, lean);
            if (phase != 0.0f) height = std::max(height, PILLAR_BASE_HEIGHT);
        }
    }

    // Width is drawn before the gap, the same order ResetChunks follows on the shared run stream.
    const float width = GetChunkWidth(type, m_numChunksInRun, m_spawningSection);
    // The cursor marks the left edge. With the cursor at 20, a width of 10 and a gap of 3, the
    // centre is 25 and the next cursor 33.
    const float centre = m_nextChunkPos + width / 2.0f;
    chunk->GetTransform().SetLocalPosition({centre, 0.0f, 0.0f});
    // Active before dressing, so the building made inside is set up (Awake) before it is coloured.
    chunk->GetSceneObject().SetActive(true);
    chunk->OnSpawn(m_chunkCount, rotation, height, width, m_spawningSection, respawn, phase);
    m_chunkCount += 1;
    // The tutorial pillar counts too: laid in section 0, it fills that section and the next pillar
    // opens section 1.
    m_numChunksSpawnedInSection += 1;

    const float gap = GetChunkGap(m_numChunksInRun, m_spawningSection);
    m_nextChunkPos = centre + width / 2.0f + gap;

    m_spawnedChunks.emplace_back(chunk);
    if (!isTutorialChunk)
        std::erase_if(m_despawnedChunks, [chunk](const platform::Ref<LevelChunk>& pooled) { return pooled.Get() == chunk; });
    m_numChunksInRun += 1;
    return chunk;
}

void Level::LevelChunkManager::UpdateChunks(float cameraXPos)
{
    // An empty pool also ends the loop, so laying waits until a pillar is recycled.
    while (m_nextChunkPos - PRESPAWN_BUFFER < cameraXPos && !m_despawnedChunks.empty()) {
        // A failed spawn leaves the cursor where it was, so going on would loop forever.
        if (!SpawnChunk(false)) break;
        TrySpawnPickup();
    }
    // Laying goes on outside play, but recycling and pickup checks do not.
    if (!m_parent->IsPlaying()) return;
    RecycleOldest();
    UpdatePickups(cameraXPos);
}

// Looks only at the front of the row, so pillars leave in the order they were laid. Pillars of the
// current section are kept even when sunk, because a restart needs them.
void Level::LevelChunkManager::RecycleOldest()
{
    // Guarantees that the front reference used below points to an existing pillar.
    CompactSpawned();
    if (m_spawnedChunks.empty()) return;
    LevelChunk* oldest = m_spawnedChunks.front().Get();
    if (!oldest->IsSunk() || oldest->Section() >= m_parent->CurrentSection()) return;
    oldest->GetSceneObject().SetActive(false);
    oldest->DestroyBuilding();
    m_spawnedChunks.erase(m_spawnedChunks.begin());
    if (oldest->ChunkType() == ChunkType::TUTORIAL) {
        m_parent->GetScene().Destroy(oldest->GetSceneObject());
        m_parent->SetDoingTutorial(false);
    } else {
        m_despawnedChunks.emplace_back(oldest);
    }
}

// Drops references to destroyed pillars and keeps the rest in order. RecycleOldest, SpawnPickup
// and ResetChunks call it before using entries without a null test.
void Level::LevelChunkManager::CompactSpawned()
{
    std::erase_if(m_spawnedChunks, [](const platform::Ref<LevelChunk>& chunk) { return !chunk; });
}

// A reference may still resolve to an entity that is no longer spawned, so both conditions are
// tested.
bool Level::LevelChunkManager::IsLive(const PickupRef& pickup) const
{
    const auto* entity = pickup.Get();
    return entity && entity->IsSpawned();
}

void Level::LevelChunkManager::TrySpawnPickup()
{
    // Drawn before the tutorial check, so this draw is used up even when no pickup is allowed.
    const float chance = m_levelRandom.Value();
    if (chance < CHANCE_FOR_PICKUP && !m_parent->DoingTutorial()) SpawnPickup(COIN_PICKUP);
}

void Level::LevelChunkManager::SpawnPickup(const std::string& pickupName)
{
    LGF::Entities::EntityBase* pickup = nullptr;
    if (auto* entities = m_parent->Links().entities) pickup = entities->Spawn(PICKUP_CLASS, pickupName, {});
    if (pickup) m_spawnedPickups.emplace_back(pickup);

    CompactSpawned();
    LevelChunk* newest = NewestChunk();
    if (!newest) return;
    platform::Vector3 position;
    bool placed = false;
    // A midpoint needs two pillars; with one, the pickup goes above it.
    if (m_spawnedChunks.size() >= 2) {
        const float between = m_levelRandom.Value();
        // A moving pillar takes this branch whatever the draw, so its pickup is not placed right
        // above it.
        if (between < PICKUP_BETWEEN_CHANCE || newest->IsMoving()) {
            LevelChunk* older = m_spawnedChunks[m_spawnedChunks.size() - 2].Get();
            const platform::Vector3 olderPoint = older->GetSpawnPoint()->GetTransform().Position();
            const platform::Vector3 newestPoint = newest->GetSpawnPoint()->GetTransform().Position();
            const int lift = m_levelRandom.Range(4, 8);
            // Height comes from the older pillar alone: points (10, 6) and (30, 9) with a lift of
            // 5 give (20, 11).
            position = {(olderPoint.x + newestPoint.x) / 2.0f, olderPoint.y + static_cast<float>(lift), 0.0f};
            placed = true;
        }
    }
    if (!placed) position = newest->GetSpawnPoint()->GetTransform().TransformPoint({0.0f, PICKUP_ABOVE, 0.0f});
    // Tested only after the draws above, so a failed entity spawn does not shift the layout of the
    // pillars that follow.
    if (!pickup) return;
    auto& object = pickup->GetSceneObject();
    object.GetTransform().SetPosition(position);
    if (auto* holder = m_parent->ParticleHolder()) object.SetParent(holder, true);
    // The newest pillar is given the pickup even when it hangs between two pillars.
    newest->AddPickup(*pickup);
}

// Checks one pickup per call, in turn, which keeps the cost flat however many there are.
void Level::LevelChunkManager::UpdatePickups(float cameraXPos)
{
    if (m_spawnedPickups.empty()) return;
    if (m_pickupCheck >= static_cast<int>(m_spawnedPickups.size())) m_pickupCheck = 0;
    const auto index = static_cast<std::size_t>(m_pickupCheck);
    const PickupRef& pickup = m_spawnedPickups[index];
    if (!IsLive(pickup)) {
        m_spawnedPickups.erase(m_spawnedPickups.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (pickup->GetTransform().Position().x + PICKUP_CULL_DISTANCE < cameraXPos) {
        // Must precede the erase, since pickup refers to the element being removed.
        pickup->Despawn();
        m_spawnedPickups.erase(m_spawnedPickups.begin() + static_cast<std::ptrdiff_t>(index));
    }
    m_pickupCheck += 1;
}

// Re-lays the row after a section's start pillar. Reseeding the run stream makes each restart of a
// section draw the same sequence, and counting pillars from 0 again brings back the easier widths
// and gaps.
void Level::LevelChunkManager::ResetChunks(int section)
{
    m_runRandom.Init(section);
    m_numChunksInRun = 0;
    LevelChunk* start = GetStartChunk(section);
    if (!start) {
        platform::Logger::Warning("ResetChunks: no start pillar for section " + std::to_string(section)
                                  + ", nothing re-laid.");
        return;
    }
    // x is now the left edge of the next pillar. With the start at 50, width 10 and gap 2 it is
    // 57, and a pillar 8 wide is then centred at 61.
    float x = start->GetTransform().Position().x + start->GetWidth() / 2.0f + GetChunkGap(0, section);
    m_numChunksInRun = 1;
    CompactSpawned();
    for (const auto& ref : m_spawnedChunks) {
        LevelChunk* chunk = ref.Get();
        if (chunk->Section() == section) chunk->ResetChunk();
        // The start pillar and those before it keep their place; only ones laid later are moved.
        if (chunk->GetChunkOrder() <= start->GetChunkOrder()) continue;
        // Other types keep their width, as redrawing a checkpoint's would use up a level draw
        // meant for pillars still to be laid.
        const float width = chunk->ChunkType() == ChunkType::DEFAULT
                                ? GetChunkWidth(ChunkType::DEFAULT, m_numChunksInRun, chunk->Section())
                                : chunk->GetWidth();
        x += width / 2.0f;
        chunk->SetToNaturalState(x, width);
        x += width / 2.0f + GetChunkGap(m_numChunksInRun, section);
        m_numChunksInRun += 1;
    }
    // Pillars laid from now on continue from the new end of the row.
    m_nextChunkPos = x;
}

// Tests for null itself, because ResetChunks calls it before compacting the row.
LevelChunk* Level::LevelChunkManager::GetStartChunk(int section) const
{
    for (const auto& ref : m_spawnedChunks)
        if (LevelChunk* chunk = ref.Get(); chunk && chunk->Section() == section && chunk->IsRespawnChunk()) return chunk;
    return nullptr;
}

// Builds a separate list, so callers can loop over it while the row changes. Do not keep the
// pointers, as the tutorial pillar is destroyed when recycled.
std::vector<LevelChunk*> Level::LevelChunkManager::GetSpawnedChunks() const
{
    std::vector<LevelChunk*> chunks;
    chunks.reserve(m_spawnedChunks.size());
    for (const auto& ref : m_spawnedChunks)
        if (LevelChunk* chunk = ref.Get()) chunks.push_back(chunk);
    return chunks;
}

void Level::LevelChunkManager::ShowChunks(bool visible)
{
    for (LevelChunk* chunk : GetSpawnedChunks()) chunk->GetSceneObject().SetActive(visible);
    // Skipping dead pickups avoids switching a despawned one back on.
    for (const auto& pickup : m_spawnedPickups)
        if (IsLive(pickup)) pickup->GetSceneObject().SetActive(visible);
}

void Level::LevelChunkManager::SetThemeColor(const Theme& theme)
{
    for (LevelChunk* chunk : GetSpawnedChunks()) chunk->SetColor(&theme);
}

void Level::LevelChunkManager::SetRippleColor(platform::Color water, platform::Color ripples)
{
    for (LevelChunk* chunk : GetSpawnedChunks()) chunk->SetRippleColor(water, ripples);
}

void Level::LevelChunkManager::FadeScores()
{
    for (LevelChunk* chunk : GetSpawnedChunks()) chunk->FadeScore();
}

void Level::LevelChunkManager::ResetGamePosition(platform::Vector3 offset)
{
    for (LevelChunk* chunk : GetSpawnedChunks()) {
        // A re-lay still running would head for a target from before the shift.
        chunk->FinishNaturalState();
        auto& transform = chunk->GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + offset);
    }
    // Keeps the gap to the next pillar unchanged by the shift.
    m_nextChunkPos += offset.x;
}

// Removes pickups lying left of a point 1 unit past the last touched pillar's spawn point. Their
// entries stay in the list, which keeps this loop valid, and UpdatePickups drops them later.
void Level::LevelChunkManager::CullPastPickups()
{
    const LevelChunk* last = m_parent->GetLastChunkTouched();
    if (!last || !last->GetSpawnPoint()) return;
    const float limit = last->GetSpawnPoint()->GetTransform().Position().x + 1.0f;
    for (const auto& pickup : m_spawnedPickups) {
        if (!IsLive(pickup) || pickup->GetTransform().Position().x >= limit) continue;
        if (auto* coin = dynamic_cast<Pickup*>(pickup.Get())) coin->Disappear();
        else pickup->Despawn();
    }
}
