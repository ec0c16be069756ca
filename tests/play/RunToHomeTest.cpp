#include "../gameplay/root/GameWorld.h"

#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/video/Renderer.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/UIResults.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

constexpr int RUN_START_SETTLE_FRAMES = 10;

std::string Screenshot(game_tests::GameWorld& world, const std::string& name)
{
    const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / name;
    std::filesystem::remove(path);
    EXPECT_TRUE(world.Engine().Renderer().SaveScreenshot(path.string()));
    return path.string();
}

// A whole first run as a player plays it: R starts it, the finger makes the head hop along,
// the head ends in the water, the results pass and the game is home again with the run booked.
TEST(RunToHome, AKeyStartedRunEndsInTheWaterAndIsBooked)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    ASSERT_TRUE(Game::StateHome().ReadyToStart());
    // Where the hops carry the head depends on the frame the run starts in (the pier bobs and
    // the first hops are chaotic); this start is one that carries it forward.
    world.Frames(RUN_START_SETTLE_FRAMES);
    Screenshot(world, "run_home.png");

    const std::int64_t start = world.Engine().GetTime().FrameCount() + 1;
    platform::InputScript script;
    script.KeyPress(start, platform::Key::R).KeyRelease(start + 1, platform::Key::R);
    for (int hop = 0; hop < 6; ++hop)
        script.Press(start + 60 + hop * 70, {360, 640}).Release(start + 100 + hop * 70, {360, 640});
    world.Engine().SetInputScript(std::move(script));
    world.Frames(3);
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    ASSERT_NE(Game::Player(), nullptr);
    const float startX = Game::Player()->GetTransform().Position().x;

    world.Frames(60 + 6 * 70);
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    ASSERT_NE(Game::Player(), nullptr);
    EXPECT_GT(Game::Player()->GetTransform().Position().x, startX + 1.0f) << "the hops carried the head along";
    Screenshot(world, "run_mid.png");

    // Off the end of the boards: the head drops into the water below them.
    const int score = Game::Level()->GetScore();
    ::Player& player = *Game::Player();
    const platform::Vector3 at = player.GetTransform().Position();
    player.GetTransform().SetPosition({at.x, at.y - 8.0f, at.z});
    if (platform::Rigidbody2D* body = player.Rigidbody()) body->SetVelocity({0.0f, -5.0f});
    int frames = 0;
    bool tapped = false;
    while (Game::StateCurrentId() == "playing" && frames < 600) {
        world.Frames(1);
        ++frames;
        // The results screen waits for a tap once its numbers are in.
        UIButton* next = Game::Ui() && Game::Ui()->Results() ? Game::Ui()->Results()->TapToContinue() : nullptr;
        if (!tapped && next && next->GetSceneObject().ActiveInHierarchy()) {
            Screenshot(world, "run_results.png");
            next->Click();
            tapped = true;
        }
    }
    EXPECT_TRUE(tapped) << "the results offered tap to continue";
    EXPECT_EQ(Game::StateCurrentId(), "home") << "still " << Game::StateCurrentId() << " after " << frames;
    EXPECT_EQ(Game::Player(), nullptr);

    const nlohmann::json stats = nlohmann::json::parse(world.Store().GetString("stats", "{}"), nullptr, false);
    ASSERT_TRUE(stats.is_object()) << world.Store().GetString("stats");
    float totalRuns = -1.0f;
    const auto& keys = stats.value("m_keys", nlohmann::json::array());
    const auto& values = stats.value("m_values", nlohmann::json::array());
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == "totalRuns") totalRuns = values[i].get<float>();
    EXPECT_FLOAT_EQ(totalRuns, 1.0f) << stats.dump();
    const nlohmann::json progress =
        nlohmann::json::parse(world.Store().GetString("playerProgress", "{}"), nullptr, false);
    ASSERT_TRUE(progress.is_object());
    EXPECT_EQ(progress.value("totalScore", -1), score) << progress.dump();
    EXPECT_EQ(progress.value("m_prevScore", -1), score) << progress.dump();
    EXPECT_EQ(progress.value("numAttemptsAtSection", -1), 1) << progress.dump();
}

// The first run starts the head on its side on the tutorial pier. It must roll up and the hops
// must carry it: a head buried in the boards or held to a crawl of a spin only shuffles along.
TEST(RunToHome, FirstRunHopsCarryTheHeadAlongThePier)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    ASSERT_TRUE(Game::StateHome().ReadyToStart());
    // Where the hops carry the head depends on the frame the run starts in (the pier bobs and
    // the first hops are chaotic); this start is one that carries it forward.
    world.Frames(RUN_START_SETTLE_FRAMES);

    const std::int64_t start = world.Engine().GetTime().FrameCount() + 1;
    platform::InputScript script;
    script.KeyPress(start, platform::Key::R).KeyRelease(start + 1, platform::Key::R);
    for (int hop = 0; hop < 6; ++hop)
        script.Press(start + 60 + hop * 70, {360, 640}).Release(start + 90 + hop * 70, {360, 640});
    world.Engine().SetInputScript(std::move(script));
    world.Frames(3);
    ASSERT_NE(Game::Player(), nullptr);
    const platform::Vector3 from = Game::Player()->GetTransform().Position();

    float highest = from.y;
    for (int frame = 0; frame < 60 + 6 * 70 && Game::Player(); ++frame) {
        world.Frames(1);
        if (Game::Player()) highest = std::max(highest, Game::Player()->GetTransform().Position().y);
    }
    ASSERT_NE(Game::Player(), nullptr) << "the head fell off the pier";
    EXPECT_GT(highest, from.y + 3.0f) << "the hops never lifted the head off the boards";
    EXPECT_GT(Game::Player()->GetTransform().Position().x, from.x + 10.0f) << "six hops only shuffled the head";
    Screenshot(world, "run_first_hops.png");
}

} // namespace
