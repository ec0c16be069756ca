/*
 * Runs the entity manager on a headless engine, from a JSON record through prototypes and pools to
 * spawned copies. The fixture serves templates from an in-memory map, and each test loads a
 * manager, spawns by class id and template name, and checks the copies, the counts and the log
 * lines. A manager uses the fixture's prototypes, so these must be built first and live longer.
 * The last test reads the real settings files and checks that the templates they name exist on
 * disk.
 */
#include "EntityTestTypes.h"

#include "core/entities/EntityManager.h"
#include "core/entities/EntityPrototypes.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace LGF::Entities;
using entity_test::CountingEntity;
using entity_test::LookEntity;
using entity_test::LookTemplate;
using entity_test::OtherEntity;
using entity_test::UpdatedEntity;
using nlohmann::json;
using platform::SceneObject;

namespace {


// Builds the smallest template: one object with one component. The type must match a name
// registered in SetUp, and the fields are empty unless given.
json Node(const std::string& name, const std::string& type, json fields = json::object())
{
    return {{"name", name}, {"components", json::array({{{"type", type}, {"fields", fields}}})}};
}

class EntityManagerTest : public ::testing::Test {
protected:
    platform::Engine engine{platform::EngineOptions::Headless()};
    // The key is what the loader looks up, while the name inside the node becomes the object's
    // name. The two differ for dustAgain, whose node is also called dust, which gives the
    // duplicate class id that one test needs.
    std::map<std::string, json> templates{
        {"pickup", Node("pickup", "LookEntity")},
        {"coin", Node("coin", "LookTemplate", {{"colour", 7}})},
        {"gem", Node("gem", "LookTemplate", {{"colour", 9}})},
        {"dust", Node("dust", "CountingEntity")},
        {"dustAgain", Node("dust", "UpdatedEntity")},
        {"spark", Node("spark", "UpdatedEntity")},
    };
    std::unique_ptr<EntityPrototypes> prototypes;
    // Reference into the engine's scene, so it has to be declared after the engine. The managers
    // hang their class containers below this object.
    SceneObject& container = engine.GetScene().CreateObject("entities");

    void SetUp() override
    {
        // Component types are registered before any template is loaded, since the templates name
        // their components by these strings.
        auto& registry = engine.GetComponents();
        registry.Register<LookEntity>("LookEntity");
        registry.Register<LookTemplate>("LookTemplate").Field("colour", &LookTemplate::colour);
        registry.Register<CountingEntity>("CountingEntity");
        registry.Register<UpdatedEntity>("UpdatedEntity");
        // The loader captures the fixture and reads its map on each request. An unknown name gives
        // an empty result, not an exception.
        engine.GetTemplates().SetLoader([this](std::string_view name) -> std::optional<json> {
            auto it = templates.find(std::string(name));
            if (it == templates.end()) return std::nullopt;
            return it->second;
        });
        prototypes = std::make_unique<EntityPrototypes>(engine.GetScene(), engine.GetTemplates());
    }

    // Parsing the record and starting the manager are separate steps. Tests that expect the start
    // to fail call the two themselves.
    std::unique_ptr<EntityManager> Load(const json& record)
    {
        auto manager = EntityManager::FromJson(record, *prototypes);
        manager->Init(container.GetTransform());
        return manager;
    }

    // The common setup: the pickup class has two copies ready and two templates, the dust class
    // has one copy and no templates. Both grow by one copy at a time.
    std::unique_ptr<EntityManager> PickupsAndDust()
    {
        return Load({{"m_entityClasses",
                      {{{"m_pool", {{"m_entitySource", "pickup"}, {"PreAlloc", 2}, {"AllocBlock", 1}}},
                        {"m_templates", {"coin", "gem"}}},
                       {{"m_pool", {{"m_entitySource", "dust"}, {"PreAlloc", 1}, {"AllocBlock", 1}}}}}}});
    }
};

TEST_F(EntityManagerTest, ATypedSpawnAppliesTheNamedTemplate)
{
    auto manager = PickupsAndDust();
    LookEntity* pickup = manager->Spawn<LookEntity>("pickup", "gem", {0, 0, 0});
    ASSERT_NE(pickup, nullptr);
    // The value 9 travels from the JSON field into the gem template and from there into the copy,
    // when spawning runs InitTemplate.
    EXPECT_EQ(pickup->appliedColour, 9);
    EXPECT_EQ(pickup->Template()->Id(), "gem");
    // Two copies are made in advance, pickup0 and pickup1, and the last one made is handed out
    // first.
    EXPECT_EQ(pickup->GetSceneObject().Name(), "pickup1");
    EXPECT_EQ(manager->GetNumActiveEntities("pickup"), 1);
    EXPECT_TRUE(manager->DoesEntityExist("pickup", "coin"));
    EXPECT_FALSE(manager->DoesEntityExist("pickup", "ruby"));
    // A class without templates is asked for with an empty template name.
    EXPECT_TRUE(manager->DoesEntityExist("dust", ""));
    // Sources and templates never wake: they wait under the inactive prototype holder.
    EXPECT_FALSE(prototypes->Prototype("pickup")->ActiveInHierarchy());
}

TEST_F(EntityManagerTest, FailedSpawnsLogTheirLinesAndGiveNone)
{
    auto manager = PickupsAndDust();
    platform::LogCapture log;
    // One failed typed spawn logs two lines: the missing template first, then the type mismatch,
    // because the empty result cannot be cast to the requested type.
    EXPECT_EQ(manager->Spawn<LookEntity>("pickup", "ruby", {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("Spawning pickup Missing Template ruby"));
    EXPECT_TRUE(log.Contains("EntityManager: Incorrect type trying to spawn ruby"));
    EXPECT_EQ(manager->Spawn("bubble", "", {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("bubble does not exist"));
    // A failed spawn must leave no copy counted as active, or the pool would slowly lose copies.
    EXPECT_EQ(manager->GetNumActiveEntities("pickup"), 0);
}

TEST_F(EntityManagerTest, ATypedSpawnOfTheWrongTypeReturnsTheCopy)
{
    auto manager = PickupsAndDust();
    platform::LogCapture log;
    EXPECT_EQ(manager->Spawn<LookEntity>("dust", "", {0, 0, 0}), nullptr);
    // The message ends with the template name, which is empty here, hence the trailing blank.
    EXPECT_TRUE(log.Contains("EntityManager: Incorrect type trying to spawn "));
    // The dust copy was taken out before its type turned out wrong, so it has to go back: none
    // active, and the single pre-made copy idle again.
    EXPECT_EQ(manager->GetNumActiveEntities("dust"), 0);
    EXPECT_EQ(manager->Find("dust")->GetPool().GetNumInactive(), 1);
}

// The class id comes from the name of the source object, so both records claim dust. The second is
// logged and dropped, and spawning still works from the first.
TEST_F(EntityManagerTest, ADuplicateClassIdKeepsTheFirst)
{
    platform::LogCapture log;
    auto manager = Load({{"m_entityClasses",
                          {{{"m_pool", {{"m_entitySource", "dust"}}}}, {{"m_pool", {{"m_entitySource", "dustAgain"}}}}}}});
    EXPECT_TRUE(log.Contains("Multiple Entities defined with same name! dust"));
    EXPECT_TRUE(log.Contains("Multiple Entities defined with same template type or no templates! dust"));
    EntityBase* copy = manager->Spawn("dust", "", {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    // UpdatedEntity derives from CountingEntity, so the second cast alone would also pass for the
    // dropped class. This one tells them apart.
    EXPECT_EQ(dynamic_cast<UpdatedEntity*>(copy), nullptr);
    EXPECT_NE(dynamic_cast<CountingEntity*>(copy), nullptr);
}

TEST_F(EntityManagerTest, DespawnAllReturnsEveryClass)
{
    auto manager = PickupsAndDust();
    // Three pickups exceed the two made in advance, so the set includes a copy from a later
    // allocation.
    std::vector<EntityBase*> spawned = {manager->Spawn("pickup", "coin", {0, 0, 0}), manager->Spawn("pickup", "gem", {0, 0, 0}),
                                        manager->Spawn("pickup", "coin", {0, 0, 0}), manager->Spawn("dust", "", {0, 0, 0})};
    manager->DespawnAll();
    for (EntityBase* entity : spawned) {
        ASSERT_NE(entity, nullptr);
        EXPECT_FALSE(entity->IsSpawned());
        EXPECT_FALSE(entity->GetSceneObject().ActiveSelf());
        // The class is recovered from the start of the copy's name, as pools name copies by source
        // name plus a number.
        const std::string classId = entity->GetSceneObject().Name().rfind("pickup", 0) == 0 ? "pickup" : "dust";
        EXPECT_EQ(entity->GetTransform().Parent(), &manager->Find(classId)->Container()->GetTransform());
        EXPECT_EQ(entity->GetTransform().Parent()->GetSceneObject().Name(), classId);
    }
    EXPECT_EQ(manager->GetNumActiveEntities("pickup"), 0);
    EXPECT_EQ(manager->GetNumActiveEntities("dust"), 0);
}

TEST_F(EntityManagerTest, DespawningAnObjectThatIsNoEntityDestroysIt)
{
    auto manager = PickupsAndDust();
    SceneObject& stray = engine.GetScene().CreateObject("stray");
    platform::LogCapture log;
    manager->Despawn(&stray);
    EXPECT_TRUE(log.Contains("EntityManager:Tried to Despawn a non BaseEntitystray"));
    // Destruction is pending at this point and the object still exists, which is why the reference
    // can be used after the call.
    EXPECT_TRUE(stray.IsPendingDestroy());
}

// Both classes override UpdateEntity through their common base, but only the spark reports
// HOOK_UPDATE from ClassHooks. An override alone is therefore not enough to be called each frame.
TEST_F(EntityManagerTest, OnlyClassesThatAskForHooksGetThePerFrameCall)
{
    auto manager = Load({{"m_entityClasses", {{{"m_pool", {{"m_entitySource", "dust"}}}}, {{"m_pool", {{"m_entitySource", "spark"}}}}}}});
    auto* dust = static_cast<CountingEntity*>(manager->Spawn("dust", "", {0, 0, 0}));
    auto* spark = static_cast<CountingEntity*>(manager->Spawn("spark", "", {0, 0, 0}));
    manager->UpdateEntities();
    manager->UpdateEntities();
    EXPECT_EQ(dust->calls.updated, 0);
    EXPECT_EQ(spark->calls.updated, 2);
}

TEST_F(EntityManagerTest, QueriesOverActiveCopies)
{
    auto manager = PickupsAndDust();
    EntityBase* near = manager->Spawn("pickup", "coin", {1, 0, 0});
    manager->Spawn("pickup", "gem", {3, 0, 0});
    // The copies lie at squared distances 1 and 9, so a bound of 4 leaves the first alone. With a
    // bound of 1 it is excluded too, since the distance must be strictly smaller.
    EXPECT_EQ(manager->GetClosestActiveOfType<LookEntity>("pickup", {0, 0}, 4.0f), near);
    EXPECT_EQ(manager->GetClosestActiveOfType<LookEntity>("pickup", {0, 0}, 1.0f), nullptr); // squared bound
    int seen = 0;
    EXPECT_EQ(manager->DoOnActiveEntities<LookEntity>("pickup", [&](LookEntity* e) { seen += e ? 1 : 0; }), 2);
    EXPECT_EQ(seen, 2);
    manager->ShiftAll({0, 5, 0});
    EXPECT_EQ(near->Position(), (platform::Vector2{1, 5}));
    platform::LogCapture log;
    // An unknown class id counts as no copies: the callback is not run, the result is 0 and a line
    // is logged.
    EXPECT_EQ(manager->DoOnActiveEntities<LookEntity>("nothing", [](LookEntity*) {}), 0);
    EXPECT_TRUE(log.Contains("Entity Does Not Exist in Manager"));
}

// The clash is found in Init, not while parsing: FromJson stands outside the throw check and has
// to succeed.
TEST_F(EntityManagerTest, TwoTemplatesOfOneNameStopTheStart)
{
    auto manager = EntityManager::FromJson(
        {{"m_entityClasses", {{{"m_pool", {{"m_entitySource", "pickup"}}}, {"m_templates", {"coin", "coin"}}}}}}, *prototypes);
    platform::LogCapture log;
    EXPECT_THROW(manager->Init(container.GetTransform()), std::runtime_error);
}

TEST(PoolSettingsAssets, NameOnlyTemplatesThatExist)
{
    const std::filesystem::path root = std::filesystem::path(BOPPLE_ASSET_DIR);
    const std::pair<const char*, const char*> assets[] = {{"entities", "m_entityClasses"}, {"particles", "m_particlePools"}};
    for (const auto& [asset, list] : assets) {
        SCOPED_TRACE(asset);
        std::ifstream in(root / "settings" / (std::string(asset) + ".json"));
        ASSERT_TRUE(in.good());
        const json record = json::parse(in);
        ASSERT_TRUE(record.at(list).is_array());
        // An empty list would let the loop below pass without checking a single name.
        ASSERT_FALSE(record.at(list).empty());
        for (const json& entry : record.at(list)) {
            // The source is required and a missing key throws, whereas m_templates may be absent
            // and then counts as empty.
            std::vector<std::string> names = {entry.at("m_pool").at("m_entitySource").get<std::string>()};
            for (const json& name : entry.value("m_templates", json::array())) names.push_back(name.get<std::string>());
            for (const std::string& name : names)
                EXPECT_TRUE(std::filesystem::exists(root / "templates" / (name + ".json"))) << name;
        }
    }
}

} // namespace
