#pragma once

#include "core/entities/EntityManager.h"
#include "core/entities/EntityPrototypes.h"
#include "core/entities/EntityBase.h"
#include "core/entities/EntityTemplated.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunkManager.h"
#include "gameplay/level/ThemeManager.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <memory>
#include <string>

namespace level_test {

// Stands in for the game's coin pickup: a pooled entity the generator places.
class TestCoinLook : public LGF::Entities::EntityTemplateBase {};
class TestCoin : public LGF::Entities::EntityTemplated<TestCoinLook> {
public:
    bool InitTemplate() override { return true; }
};

// A headless engine with the shipped level template and theme asset, a coin pool, and the
// level's links pointing at values a test sets by hand.
class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // Makes the level from its template and runs its Init.
    Level& MakeLevel(int section, bool tutorial);
    Level::LevelChunkManager& Chunks() { return *level->ChunkManager(); }
    // One frame of the engine at 1/60 s (tweens, physics, destruction).
    void Frame(float seconds = 1.0f / 60.0f);
    void Frames(int count, float seconds = 1.0f / 60.0f);
    // Lays the next pillar and its pickup draw, as the per-frame spawning does.
    LevelChunk& SpawnNext();

    platform::Engine engine{platform::EngineOptions::Headless()};
    std::map<std::string, nlohmann::json> overrides;
    std::unique_ptr<LGF::Entities::EntityPrototypes> prototypes;
    std::unique_ptr<LGF::Entities::EntityManager> entities;
    std::unique_ptr<ThemeManager> themes;
    Level* level = nullptr;

    int currentSection = 0;
    bool playing = false;
    float cameraX = 0.0f;
    int quality = 100;
    float totalRuns = 0.0f;
    std::optional<platform::Vector3> character;
    DifficultyTuning tuning;
    int checkpointsHeard = 0;
    std::vector<int> sectionsReported;
};

} // namespace level_test
