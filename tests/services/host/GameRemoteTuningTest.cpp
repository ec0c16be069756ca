#include "../analytics/AnalyticsTestSupport.h"

#include "core/host/GameBoot.h"
#include "core/host/ServiceStandIns.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/MemorySettingsStore.h"
#include "services/analytics/AnalyticsProviderCustom.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <memory>

namespace {

// The game on the real assets with a data folder of its own, as the app runs it.
class GameServicesRun : public testing::Test {
protected:
    testing_support::TempDir data;
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override
    {
        engine = std::make_unique<platform::Engine>(platform::EngineOptions::Headless());
        auto store = std::make_unique<platform::MemorySettingsStore>();
        // An adult outside the GDPR who allowed tracking.
        store->SetString("consent", R"({"age":30,"tracking":1,"targettedAds":1,"specialRegions":1})");
        LGF::GameBoot::Install(*engine, std::move(store), [] { return true; }, data.Path());
        Game::RegisterComponents(engine->GetComponents());
    }
    void TearDown() override
    {
        engine.reset();
        LGF::Sound::Shutdown();
    }

    bool BootAndLoad()
    {
        if (!LGF::GameBoot::LoadFirstScene(*engine)) return false;
        for (int i = 0; i < 120 && !(Game::Instance() && Game::Instance()->IsInited()); ++i) engine->RunFrame(1.0f / 60.0f);
        return Game::Instance() && Game::Instance()->IsInited();
    }
    platform::CloudAnalytics& Analytics() { return engine->FindSystem<LGF::ServiceStandIns>()->Analytics(); }
};

TEST_F(GameServicesRun, RemoteValuesInTheDataFolderRetuneTheGame)
{
    std::ofstream(data.Path() / "remote_config.json")
        << R"({"flow_testing": {"prizeTimeModifier": 2.5}, "difficulty_testing": {"maxGap": 6.0, "difficultyRange": "wide"}})";
    platform::LogCapture log;
    ASSERT_TRUE(BootAndLoad());
    engine->FindSystem<LGF::ServiceStandIns>()->RemoteConfig().WaitForFetches();
    engine->RunFrame(1.0f / 60.0f);

    EXPECT_TRUE(log.Contains("Remote Config - SUCCESS! Pulled Remote Config Data"));
    EXPECT_FLOAT_EQ(Game::FlowTesting()->PrizeTimeModifier(), 2.5f);
    EXPECT_FLOAT_EQ(Game::FlowTesting()->NewPrizeIntervalHours(), 24.0f) << "fields the text does not name keep theirs";
    // One unreadable member keeps the whole record at its code defaults.
    EXPECT_FLOAT_EQ(Game::DifficultyTesting()->MaxGap(), 7.0f);
    EXPECT_FLOAT_EQ(Game::DifficultyTesting()->DifficultyRange(), 500.0f);
}

TEST_F(GameServicesRun, TheGamesProviderDescribesThePlayerAtTheSharedStart)
{
    // An empty values file, as a deployed game has: without one the leak checker's exit-time
    // tracer crashes in this run under the sanitizer build (still to be explained).
    std::ofstream(data.Path() / "remote_config.json") << "{}";
    ASSERT_TRUE(BootAndLoad());
    ASSERT_NE(Game::Analytics(), nullptr) << "the game's own provider";
    const int version = Game::Instance()->Version();
    EXPECT_EQ(services_tests::PropertiesInFile(Analytics()),
              (std::vector<std::string>{fmt::format("LarkVersion={}", version), fmt::format("LarkVersionFirst={}", version),
                                        "IsTester=0"}));
    Game::Instance()->DoGameEventChangeScreen(AnalyticsProviderCustom::ScreenDefines::TITLE);
    EXPECT_EQ(services_tests::EventNames(Analytics()).back(), "screen_opened_title");
}

} // namespace
