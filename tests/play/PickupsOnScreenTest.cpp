/*
 * Boots the game, spawns three pickups in a row centred on the home camera, runs some frames and
 * saves a screenshot. The assertions cover loading, spawning and saving; how the pickups look is
 * left to whoever opens the picture.
 */
#include "../gameplay/root/GameWorld.h"

#include "core/entities/EntityManager.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/pickups/Pickup.h"
#include "gameplay/root/Game.h"
#include "platform/video/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

// The three pickup looks in front of the home camera, kept as a screenshot to look at.
TEST(PickupsOnScreen, TheThreeLooksFloatInView)
{
    game_tests::GameWorld world{game_tests::SeedAnsweredConsent};
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    const platform::Vector3 centre = Game::Camera()->GetTransform().Position();
    int spawned = 0;
    for (const char* look : {"softCurrency", "pickupPrize", "pickupTheme"}) {
        // The count of successes also picks the place, giving x offsets of -3, 0 and 3.
        const platform::Vector3 at{centre.x - 3.0f + 3.0f * spawned, centre.y, 0.0f};
        spawned += Game::Entities()->Spawn<Pickup>("pickup", look, at) != nullptr;
    }
    EXPECT_EQ(spawned, 3);
    world.Frames(20);
    const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / "pickups_on_screen.png";
    EXPECT_TRUE(world.Engine().Renderer().SaveScreenshot(path.string()));
}
