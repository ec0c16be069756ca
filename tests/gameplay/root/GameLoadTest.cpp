#include "GameWorld.h"

#include "gameplay/root/Game.h"
#include "gameplay/root/PhysicsDefines.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestPaths.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> HostLines(const platform::LogCapture& log)
{
    std::vector<std::string> lines;
    for (const std::string& text : log.Texts())
        if (text.rfind("LGF ", 0) == 0) lines.push_back(text);
    return lines;
}

} // namespace

// The load on the real assets: one progress line a frame, 0 to 0.7, then 1, and neither the
// begin nor the complete line of the framework.
TEST(GameLoad, ReportsEachStepOnItsOwnFrameAndNothingElse)
{
    platform::LogCapture log;
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_NE(Game::Instance(), nullptr);

    std::vector<std::vector<std::string>> perFrame{HostLines(log)};
    for (int frame = 0; frame < 10; ++frame) {
        log.Clear();
        world.Frames(1);
        perFrame.push_back(HostLines(log));
    }
    const std::vector<std::vector<std::string>> expected{
        {"LGF OnLoadUpdate 0", "LGF OnLoadUpdate 0.1"},
        {"LGF OnLoadUpdate 0.2"},
        {"LGF OnLoadUpdate 0.3"},
        {"LGF OnLoadUpdate 0.4"},
        {"LGF OnLoadUpdate 0.5"},
        {"LGF OnLoadUpdate 0.6"},
        {"LGF OnLoadUpdate 0.7"},
        {"LGF OnLoadUpdate 1"},
        {},
        {},
        {},
    };
    EXPECT_EQ(perFrame, expected);
    EXPECT_TRUE(Game::Instance()->IsInited());
}

TEST(GameLoad, PreInitialisationSetsTheFrameRateGravityAndSingleTouch)
{
    game_tests::GameWorld world;
    world.Engine().GetInput().SetMultiTouchEnabled(true);
    ASSERT_TRUE(world.Boot());
    EXPECT_EQ(world.Engine().TargetFrameRate(), 60);
    EXPECT_FALSE(world.Engine().GetInput().MultiTouchEnabled());
    const platform::Vector2 gravity = world.Engine().Physics().Gravity();
    EXPECT_FLOAT_EQ(gravity.x, PhysicsDefines::GRAVITY.x);
    EXPECT_FLOAT_EQ(gravity.y, -50.0f);
}

// Each accessor is none until the step that makes its object, and set from that step on.
TEST(GameLoad, AccessorsAreNoneUntilTheirStep)
{
    game_tests::GameWorld world;
    EXPECT_EQ(Game::Instance(), nullptr);
    ASSERT_TRUE(world.Boot());
    EXPECT_NE(Game::InputControl(), nullptr);
    EXPECT_NE(Game::DifficultyTesting(), nullptr);
    EXPECT_NE(Game::FlowTesting(), nullptr);
    // Step 0 has run inside the boot; the pools come with step 1 on the next frame.
    EXPECT_EQ(Game::Particles(), nullptr);
    EXPECT_EQ(Game::Entities(), nullptr);
    EXPECT_EQ(Game::StateMachine(), nullptr);
    world.Frames(1);
    EXPECT_NE(Game::Particles(), nullptr);
    EXPECT_NE(Game::Entities(), nullptr);
    EXPECT_EQ(Game::StateMachine(), nullptr);
    ASSERT_TRUE(world.RunUntilLoaded());
    EXPECT_NE(Game::StateMachine(), nullptr);
}

// A required settings asset that is missing stops the start with a line naming it, instead of
// a half-built world.
TEST(GameLoad, AMissingRequiredAssetFailsTheStartNamingIt)
{
    testing_support::TempDir assets;
    game_tests::CopyAssets(assets.Path());
    std::filesystem::remove(assets.Path() / "settings" / "entities.json");
    platform::LogCapture log;
    game_tests::GameWorld world(nullptr, assets.Path());
    ASSERT_TRUE(world.Boot());
    world.Frames(10);
    EXPECT_TRUE(log.Contains("LGF Main: Start-up failed: the settings asset 'entities' is missing or unreadable"));
    EXPECT_TRUE(world.Engine().IsQuitting());
    EXPECT_FALSE(Game::Instance()->IsInited());
}
