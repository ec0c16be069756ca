/*
 * Runs the particle pools in a headless engine, with effect templates served from an in-memory map
 * instead of asset files. The fixture registers the component types, installs the template loader,
 * then builds the prototypes and the manager on top of them. The fixture tests lend a copy with
 * Spawn, move time on in frames of 0.05 s and read the pool's counts or the copy's own state. The
 * last two tests use no fixture: one loads the real settings asset and the other checks the name
 * hash.
 */
#include "core/entities/EntityPrototypes.h"
#include "core/entities/ParticleManager.h"
#include "core/host/CoreComponents.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/VideoComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace LGF::Entities;
using nlohmann::json;

namespace {

// Builds a one-shot effect: three particles at time zero that live 0.1 s, in a system that lasts
// 0.2 s. All of it is over well within the one second the tests run. With playOnAwake off, a
// playing system shows that spawning started it.
json Effect(const std::string& name, bool despawnAutomatically)
{
    return {{"name", name},
            {"components",
             {{{"type", "ParticleSystem"},
               {"fields",
                {{"duration", 0.2},
                 {"looping", false},
                 {"playOnAwake", false},
                 {"startLifetime", 0.1},
                 {"rateOverTime", 0},
                 {"bursts", {{{"time", 0.0}, {"count", 3}}}}}}},
              {{"type", "LGF.Entities.EntityParticle"}, {"fields", {{"m_despawnAutomatically", despawnAutomatically}}}}}}};
}

class ParticleManagerTest : public ::testing::Test {
protected:

    void SetUp() override
    {
        platform::RegisterVideoComponents(engine.GetComponents());
        EntityParticle::Register(engine.GetComponents());
        // The loader looks in the map at the time of each call, so a template that a test adds
        // after SetUp, such as "fx/dustAlt", is still found.
        engine.GetTemplates().SetLoader([this](std::string_view name) -> std::optional<json> {
            auto it = templates.find(std::string(name));
            if (it == templates.end()) return std::nullopt;
            return it->second;
        });
        prototypes = std::make_unique<EntityPrototypes>(engine.GetScene(), engine.GetTemplates());
        // Pools are set up by template path, but Spawn takes the "name" inside the template:
        // "fx/glow" is asked for as "glow". Each pool starts with one copy.
        manager = ParticleManager::FromJson(
            {{"m_particlePools",
              {{{"m_pool", {{"m_entitySource", "fx/pillarDust"}, {"PreAlloc", 1}, {"AllocBlock", 1}}}},
               {{"m_pool", {{"m_entitySource", "fx/glow"}, {"PreAlloc", 1}, {"AllocBlock", 1}}}}}}},
            *prototypes);
        manager->Init(container.GetTransform());
    }

    // Rounds up to whole frames: 0.12 s runs three frames, at t = 0, 0.05 and 0.10.
    void RunSeconds(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.05f) engine.RunFrame(0.05f);
    }

    // Members are destroyed in reverse order, so the manager goes first, then the prototypes it
    // was built on, and the engine last.
    platform::Engine engine{platform::EngineOptions::Headless()};
    std::map<std::string, json> templates{{"fx/pillarDust", Effect("pillarDust", true)},
                                          {"fx/glow", Effect("glow", false)}};
    std::unique_ptr<EntityPrototypes> prototypes;
    std::unique_ptr<ParticleManager> manager;
    platform::SceneObject& container = engine.GetScene().CreateObject("particles");
};

TEST_F(ParticleManagerTest, TwoQuickSpawnsBothReturnWhenTheyStop)
{
    EntityParticle* first = manager->Spawn("pillarDust", {1, 0, 0});
    engine.RunFrame(0.05f);
    // The single preallocated copy is still out after one frame, so this spawn makes the pool grow
    // by a block of one. That is why two copies lie inactive at the end.
    EntityParticle* second = manager->Spawn("pillarDust", {2, 0, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->Particle()->IsPlaying());
    SimpleEntityClass* dust = manager->GetParticlePoolByName("pillarDust");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->GetPool().GetNumActive(), 2);
    RunSeconds(1.0f);
    EXPECT_EQ(dust->GetPool().GetNumActive(), 0);
    EXPECT_EQ(dust->GetPool().GetNumInactive(), 2);
    EXPECT_FALSE(first->IsSpawned());
    EXPECT_FALSE(second->IsSpawned());
}

TEST_F(ParticleManagerTest, ARespawnedCopyRestartsWithoutReturning)
{
    EntityParticle* copy = manager->Spawn("pillarDust", {0, 0, 0});
    // Long enough for the effect to stop and its copy to go back by itself.
    RunSeconds(1.0f);
    ASSERT_FALSE(copy->IsSpawned());
    // The same copy comes out again; its restart inside Init must not send it back.
    EXPECT_EQ(manager->Spawn("pillarDust", {0, 0, 0}), copy);
    // One more frame gives a return set off by the restart the time to show.
    engine.RunFrame(0.05f);
    EXPECT_TRUE(copy->IsSpawned());
}

TEST_F(ParticleManagerTest, AnUnknownIdWarnsAndGivesNone)
{
    platform::LogCapture log;
    EXPECT_EQ(manager->Spawn("sparkles", {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("sparkles does not exist"));
}

TEST_F(ParticleManagerTest, WithoutAutoDespawnTheCopyStays)
{
    EntityParticle* glow = manager->Spawn("glow", {0, 0, 0});
    ASSERT_NE(glow, nullptr);
    RunSeconds(1.0f);
    // The particles are gone but the copy is still lent out: without the automatic despawn only
    // the explicit call below gives it back.
    EXPECT_FALSE(glow->Particle()->IsAlive());
    EXPECT_TRUE(glow->IsSpawned());
    glow->Despawn();
    EXPECT_EQ(manager->GetParticlePoolByName("glow")->GetPool().GetNumActive(), 0);
}

TEST_F(ParticleManagerTest, ADelayedDespawnNeverReachesALaterLending)
{
    EntityParticle* glow = manager->Spawn("glow", {0, 0, 0});
    // The delay is still pending when the copy is given back and lent again. The pool holds one
    // copy, so the second Spawn returns the same object. Running 1 s passes the 0.5 s mark, where
    // a delay left over from the first lending would end the second.
    glow->DelayedDespawn(0.5f);
    glow->Despawn();
    EXPECT_EQ(manager->Spawn("glow", {0, 0, 0}), glow);
    RunSeconds(1.0f);
    EXPECT_TRUE(glow->IsSpawned());
}

TEST_F(ParticleManagerTest, ReleasingARunTimeEffectBringsBackTheBuiltIn)
{
    // The template path is new but the name inside is "pillarDust", the same as a built-in effect.
    // The name decides which effect it stands in for.
    templates["fx/dustAlt"] = Effect("pillarDust", true);
    auto* alternative = prototypes->PrototypeComponent<EntityParticle>("fx/dustAlt");
    ASSERT_NE(alternative, nullptr);
    manager->LoadExternalParticle(alternative, prototypes->MakeCopies("fx/dustAlt"), 1, 1);
    EntityParticle* external = manager->Spawn("pillarDust", {0, 0, 0});
    // The lookup by name still gives the built-in pool while the external one is loaded. This
    // makes it the fixed point to compare both spawned copies with.
    SimpleEntityClass* builtIn = manager->GetParticlePoolByName("pillarDust");
    EXPECT_NE(external->ParentPool(), &builtIn->GetPool());
    manager->ReleaseExternalParticle("pillarDust");
    EXPECT_EQ(manager->Spawn("pillarDust", {0, 0, 0})->ParentPool(), &builtIn->GetPool());
    // Nothing is left to release, since the one external effect was already released by name.
    EXPECT_EQ(manager->ReleaseAllExternalParticles(), 0);
}

TEST_F(ParticleManagerTest, AnEffectWithoutParticleSystemIsABrokenAsset)
{
    // The template has the EntityParticle component but no ParticleSystem beside it. It needs a
    // manager of its own because the fixture's is already initialised.
    templates["fx/bare"] = {{"name", "bare"}, {"components", {{{"type", "LGF.Entities.EntityParticle"}}}}};
    auto broken = ParticleManager::FromJson({{"m_particlePools", {{{"m_pool", {{"m_entitySource", "fx/bare"}}}}}}}, *prototypes);
    platform::LogCapture log;
    EXPECT_THROW(broken->Init(container.GetTransform()), std::runtime_error);
    // The line ends with the name of the copy, "bare" followed by 0, and not with the template
    // path.
    EXPECT_TRUE(log.Contains("EntityParticle with no Particle System! bare0"));
}

TEST(ParticleSettingsAsset, EveryEffectLoadsAndSpawns)
{
    platform::EngineOptions options;
    options.headless = true;
    platform::Engine engine(options);
    LGF::RegisterCoreComponents(engine.GetComponents());
    EntityPrototypes prototypes(engine.GetScene(), engine.GetTemplates());
    // Capturing starts before the settings are loaded, so the check at the end covers errors from
    // loading, from filling the pools and from spawning.
    platform::LogCapture log;
    auto manager = ParticleManager::Load(engine.Assets(), prototypes);
    platform::SceneObject& container = engine.GetScene().CreateObject("particles");
    manager->Init(container.GetTransform());
    ASSERT_FALSE(manager->ParticlePools().empty());
    for (const char* id : {"pillarDust", "death", "deathFlash", "eggCrack", "prizePop", "coinsBuildup", "introduceUIEffect"}) {
        EntityParticle* effect = manager->Spawn(id, {0, 0, 0});
        ASSERT_NE(effect, nullptr) << id;
        EXPECT_TRUE(effect->Particle()->IsPlaying()) << id;
    }
    for (const platform::LogLine& line : log.Lines()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

TEST(ParticleNameHash, IsFnv1aOfTheUtf8Name)
{
    EXPECT_EQ(ParticleManager::NameHash(""), 2166136261u);
    // One FNV-1a step by hand: 2166136261 xor 0x61, times 16777619, keeping the low 32 bits, is
    // 0xE40C292C.
    EXPECT_EQ(ParticleManager::NameHash("a"), 0xE40C292Cu);
    // A string joined at run time must hash like the literal, so only the characters count and not
    // where they are stored.
    EXPECT_EQ(ParticleManager::NameHash("pillarDust"), ParticleManager::NameHash(std::string("pillar") + "Dust"));
}

} // namespace
