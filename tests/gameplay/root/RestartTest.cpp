/*
 * Restarts a loaded game and follows which objects survive, using references that turn false when
 * their object is destroyed.
 */
#include "GameWorld.h"

#include "core/scene/MakePersistent.h"
#include "gameplay/root/Game.h"
#include "platform/scene/Ref.h"

#include <gtest/gtest.h>

namespace {

TEST(GameRestart, ReplacesTheGameAndEveryObjectNotMarkedToPersist)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    platform::Scene& scene = world.Engine().GetScene();
    platform::SceneObject& kept = scene.CreateObject("kept");
    kept.AddComponent<LGF::MakePersistent>();
    platform::Ref<platform::SceneObject> keptRef(&kept);
    platform::Ref<platform::SceneObject> dropped(&scene.CreateObject("dropped"));
    platform::Ref<Game> oldGame(Game::Instance());

    Game::Restart();
    // Restart does not destroy the old game within the call, so code after it can still use that
    // object until frames run.
    EXPECT_TRUE(oldGame);
    world.Frames(3);
    EXPECT_FALSE(oldGame);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(keptRef);
    // The replacement has to go through the whole load again before it is compared.
    ASSERT_TRUE(world.RunUntilLoaded());
    EXPECT_EQ(scene.FindComponents<Game>(true).size(), 1u);
    EXPECT_EQ(scene.FindComponents<Game>(true).front(), Game::Instance());
}

} // namespace
