#include "core/host/GameBoot.h"

#include "core/host/GameLGF.h"
#include "platform/data/AssetPaths.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/SqliteSettingsStore.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The application's own start: the first scene of the game's assets, the host from its
// template, sixty headless frames, then the quit that the frame budget asks for.
namespace {

// The game's assets with the framework's stand-in as the host the first scene names, so the
// framework boots alone, the way the app does.
void CopyAssetsWithStandInHost(const std::filesystem::path& to)
{
    std::filesystem::copy(platform::AssetPaths::DefaultRoot(), to, std::filesystem::copy_options::recursive);
    std::ofstream(to / "templates" / "Game.json")
        << R"({"name": "Game", "components": [{"type": "LGF.StandInGame", "fields": {"m_version": 1}}]})";
}

} // namespace

TEST(GameBoot, TheAppBootsTheHostFromItsTemplateAndLogsTheLoad)
{
    testing_support::TempDir assets;
    testing_support::TempDir data;
    CopyAssetsWithStandInHost(assets.Path());
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    platform::EngineOptions options;
    options.headless = true;
    options.frames = 60;
    options.dataDir = data.Path().string();
    options.assetRoot = assets.Path().string();
    platform::LogCapture log;
    int exitCode = -1;
    {
        platform::Engine engine(options);
        exitCode = LGF::GameBoot::Run(engine);
        ASSERT_NE(LGF::GameLGF::InstanceLGF(), nullptr);
        EXPECT_TRUE(LGF::GameLGF::InstanceLGF()->IsInited());
        EXPECT_EQ(LGF::GameLGF::InstanceLGF()->GetSceneObject().Name(), "Game");
    }
    EXPECT_EQ(exitCode, 0);
    // The translation tables name the start-up language (no stored choice, an English test locale).
    const std::vector<std::string> expected = {"Localisation: language en", "LGF OnLoadBegin", "LGF OnLoadUpdate 0",
                                               "LGF OnLoadUpdate 1", "LGF OnLoadComplete"};
    EXPECT_EQ(log.Texts(), expected);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / platform::SqliteSettingsStore::kFileName));
    EXPECT_EQ(LGF::GameLGF::InstanceLGF(), nullptr);
}

TEST(GameBoot, AMissingFirstSceneEndsTheRunWithAFailure)
{
    testing_support::TempDir assets;
    testing_support::TempDir data;
    platform::EngineOptions options;
    options.headless = true;
    options.frames = 5;
    options.dataDir = data.Path().string();
    options.assetRoot = assets.Path().string();
    platform::Engine engine(options);
    platform::LogCapture log;
    EXPECT_NE(LGF::GameBoot::Run(engine), 0);
    EXPECT_TRUE(log.Contains("Resource: no template 'Boot'"));
}
