/*
 * Checks how a head's id becomes a template path and how that template is loaded. The fixture runs
 * the game on a private copy of the assets with one added head, so tests can load a known template
 * and then try ids that must give none.
 */
#include "GameWorld.h"

#include "gameplay/root/Game.h"
#include "platform/log/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerTemplatePath, UpperCasesTheFoldersFirstLetter)
{
    // The folder gets the capital, while the file name keeps the id as given.
    EXPECT_EQ(Game::PlayerTemplatePath("tovrin"), "Heads/Tovrin/tovrin");
    EXPECT_EQ(Game::PlayerTemplatePath("Ada"), "Heads/Ada/Ada");
    // Only ASCII letters change: the locale plays no part.
    EXPECT_EQ(Game::PlayerTemplatePath("1x"), "Heads/1x/1x");
}

class PlayerTemplates : public testing::Test {
protected:
    void SetUp() override
    {
        // The copy and the added template must be on disk before the world is built on that folder
        // and loads from it.
        game_tests::CopyAssets(assets.Path());
        game_tests::WriteTemplate(assets.Path(), "Heads/Tovrin/tovrin", R"({"name": "tovrin"})");
        world = std::make_unique<game_tests::GameWorld>(nullptr, assets.Path());
        ASSERT_TRUE(world->Boot());
        ASSERT_TRUE(world->RunUntilLoaded());
    }

    // Members are destroyed in reverse order, so the game goes before the folder it reads from.
    testing_support::TempDir assets;
    std::unique_ptr<game_tests::GameWorld> world;
};

TEST_F(PlayerTemplates, AHeadsTemplateIsBuiltOnceAsAnInactivePrototype)
{
    platform::SceneObject* prototype = Game::LoadPlayerTemplateObject("tovrin");
    ASSERT_NE(prototype, nullptr);
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    // A second request returns the same object, so callers share one prototype and must not treat
    // it as their own.
    EXPECT_EQ(Game::LoadPlayerTemplateObject("tovrin"), prototype);
}

struct MissingCase {
    const char* name;
    std::string id;
    bool reachesLoader;
};

class MissingTemplates : public PlayerTemplates, public testing::WithParamInterface<MissingCase> {};

// Ids that name no head, or could name something outside the heads' folders, give none with
// one error line; unsafe ids never reach the resource loader.
TEST_P(MissingTemplates, GiveNoneAndNameTheHead)
{
    // The capture starts after SetUp, which keeps the lines of the game's load out of the counts.
    platform::LogCapture log;
    EXPECT_EQ(Game::LoadPlayerTemplateObject(GetParam().id), nullptr);
    EXPECT_EQ(log.Count("Game: No character template for head " + GetParam().id), 1u);
    // An id that reaches the loader may cause further lines there, so the total is checked just
    // for those stopped earlier.
    if (!GetParam().reachesLoader) {
        EXPECT_EQ(log.Texts().size(), 1u);
    }
}

// The nul row passes its length of 3, since a plain literal would end at the zero byte and become
// "a".
INSTANTIATE_TEST_SUITE_P(Ids, MissingTemplates,
                         testing::Values(MissingCase{"missingHead", "nobody", true}, MissingCase{"empty", "", false},
                                         MissingCase{"slash", "a/b", false}, MissingCase{"parent", "..", false},
                                         MissingCase{"backslash", "x\\y", false},
                                         MissingCase{"nul", std::string("a\0b", 3), false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
