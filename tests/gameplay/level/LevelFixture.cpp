/*
 * Prepares what a level needs in a test: registered components, a template loader, a coin pool and
 * the themes. MakeLevel then instantiates the level and links it to the fixture's fields by
 * pointer or by callback. A test steers the level by changing those fields and reads back the
 * counters that the level's callbacks fill.
 */
#include "LevelFixture.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/level/LevelComponents.h"
#include "gameplay/rig/RigComponents.h"
#include "gameplay/scenery/SceneryComponents.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/TemplateLibrary.h"

namespace level_test {

using nlohmann::json;

LevelFixture::LevelFixture()
{
    auto& registry = engine.GetComponents();
    RegisterLevelComponents(registry);
    RegisterRigComponents(registry);
    RegisterSceneryComponents(registry);
    registry.Register<TestCoin>("TestCoin");
    registry.Register<TestCoinLook>("TestCoinLook");
    overrides["pickups/pickup"] = {{"name", "pickup"}, {"components", json::array({{{"type", "TestCoin"}}})}};
    overrides["pickups/softCurrency"] = {{"name", "softCurrency"},
                                         {"components", json::array({{{"type", "TestCoinLook"}}})}};
    // Overrides win over asset files, and a name found in neither gives nullopt. The loader is set
    // before the entity manager is built because the two pickup names are answered from overrides.
    engine.GetTemplates().SetLoader([this](std::string_view name) -> std::optional<json> {
        if (auto it = overrides.find(std::string(name)); it != overrides.end()) return it->second;
        auto text = engine.Assets().ReadText("templates/" + std::string(name) + ".json");
        if (!text) return std::nullopt;
        return json::parse(*text);
    });
    prototypes = std::make_unique<LGF::Entities::EntityPrototypes>(engine.GetScene(), engine.GetTemplates());
    entities = LGF::Entities::EntityManager::FromJson(
        {{"m_entityClasses",
          {{{"m_pool", {{"m_entitySource", "pickups/pickup"}, {"PreAlloc", 4}, {"AllocBlock", 4}}},
            {"m_templates", {"pickups/softCurrency"}}}}}},
        *prototypes);
    entities->Init(engine.GetScene().CreateObject("entities").GetTransform());
    themes = ThemeManager::Load(engine.Assets());
}

// Members go in reverse order of declaration, so the themes, entities and prototypes are gone
// before the engine they use.
LevelFixture::~LevelFixture() = default;

Level& LevelFixture::MakeLevel(int section, bool tutorial)
{
    // Set first, because the themes and the level are given this field's address rather than its
    // value.
    currentSection = section;
    themes->Bind(&engine, nullptr, &currentSection);
    platform::SceneObject* root = engine.GetTemplates().Instantiate("Level");
    level = root ? root->GetComponent<Level>() : nullptr;
    EXPECT_NE(level, nullptr);
    LevelLinks links;
    links.currentSection = &currentSection;
    links.themes = themes.get();
    links.entities = entities.get();
    // These callbacks read the fields when called, so a test can change them after the level is
    // made.
    links.difficulty = [this] { return tuning; };
    links.isPlaying = [this] { return playing; };
    links.quality = [this] { return quality; };
    links.cameraX = [this] { return cameraX; };
    links.totalRuns = [this] { return totalRuns; };
    links.cameraLensZ = [] { return -20.0f; };
    links.radiansToEdge = [] { return GameCamera::RadiansToEdge(16.0f / 9.0f); };
    links.characterPosition = [this] { return character; };
    links.onHitCheckpoint = [this] { ++checkpointsHeard; };
    links.sectionProgress = [this](int reached) { sectionsReported.push_back(reached); };
    // The links go in before Init, which already lays the first pillar.
    level->SetLinks(std::move(links));
    level->Init(tutorial);
    return *level;
}

void LevelFixture::Frame(float seconds)
{
    engine.RunFrame(seconds);
}

void LevelFixture::Frames(int count, float seconds)
{
    for (int i = 0; i < count; ++i) Frame(seconds);
}

LevelChunk& LevelFixture::SpawnNext()
{
    LevelChunk* chunk = Chunks().SpawnChunk(false);
    EXPECT_NE(chunk, nullptr);
    // The result is not checked, since a pillar without a pickup is a normal outcome.
    Chunks().TrySpawnPickup();
    return *chunk;
}

} // namespace level_test
