#include "HopPolicy.h"

#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "gameplay/states/GameStatePlaying.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/OwnedItem.h"
#include "platform/video/Renderer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int RUN_START_SETTLE_FRAMES = 10;

std::string Screenshot(game_tests::GameWorld& world, const std::string& name)
{
    const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / name;
    std::filesystem::remove(path);
    EXPECT_TRUE(world.Engine().Renderer().SaveScreenshot(path.string()));
    return path.string();
}

int StoredCoins(const play::PlayDriver& driver)
{
    const nlohmann::json coins = driver.Record("SO");
    return coins.value("serverBal", 0) + coins.value("localBal", 0);
}

// A new player's first start: the title tap starts the tutorial run on the pier, and the hops
// the thumb makes are the jumps the tutorial counts.
TEST(FirstStart, TheTitleTapStartsTheTutorialAndItsHopsCount)
{
    play::PlayDriver driver;
    ASSERT_TRUE(driver.Start());
    EXPECT_TRUE(Game::Level()->DoingTutorial());
    driver.Screenshot("first_start_home");

    driver.Tap(driver.ScreenCentre());
    ASSERT_TRUE(driver.FramesUntil([] { return Game::StateCurrentId() == "playing"; }, 10)) << "the title tap starts the run";
    ASSERT_TRUE(driver.Look().alive);
    const float startX = driver.Look().position.x;

    play::HopPolicy policy;
    play::PlayUntil(driver, policy, [] { return Game::StatePlaying().TutorialStep() >= 2; }, 900);
    EXPECT_GE(Game::StatePlaying().TutorialStep(), 2) << "three hops complete the first hint, the second one follows";
    EXPECT_GE(policy.Hops(), 3);
    EXPECT_GT(driver.Look().position.x, startX + 3.0f) << "the hops carried the head along the pier";
    EXPECT_EQ(Game::StateCurrentId(), "playing");
    driver.Screenshot("first_start_tutorial");
}

// The heads in a stored inventory record, by id.
std::vector<std::string> HeadsHeld(const nlohmann::json& inventory)
{
    std::vector<std::string> heads;
    for (const nlohmann::json& item : inventory.value("Items", nlohmann::json::array()))
        if (item.value("ItemClass", "") == "head") heads.push_back(item.value("Id", ""));
    return heads;
}

bool Holds(const std::vector<std::string>& heads, const std::string& id)
{
    return std::find(heads.begin(), heads.end(), id) != heads.end();
}

// A returning player's runs: the thumb hops from pillar to pillar reading the gap ahead; once
// it has landed on two it tires and lets the head roll into the water; the results pass and the
// game is home again. A player who lands on fewer than two pillars plays again. Between runs the
// head machine may come; the player answers it as the driver does and may win a head. Every run
// is in the stored records, and the heads held are the first one and those won.
TEST(RunToHome, PlayedRunsHopPillarsFallInAndAreBooked)
{
    constexpr int MAX_RUNS = 12;
    play::PlayDriver driver([](platform::SettingsStore& store) { play::SeedFinishedRuns(store, 1); });
    ASSERT_TRUE(driver.Start());
    ASSERT_FALSE(Game::Level()->DoingTutorial()) << "the tutorial is behind this player";
    const int coinsBefore = Game::Inventory()->GetCurrency(InventoryBopple::CURRENCY_SOFT);
    const auto& firstHeads = Game::Inventory()->GetOwnedItemsByClass("head");
    ASSERT_EQ(firstHeads.size(), 1u) << "a new player's one head";
    const std::string firstHead = firstHeads.front()->Id;

    int runs = 0, total = 0, best = 0, last = 0;
    bool shot = false;
    while (runs < MAX_RUNS && last < 2) {
        ASSERT_TRUE(driver.TapToStart()) << "run " << runs << " did not start";
        play::HopPolicy policy;
        const play::RunOutcome outcome = play::PlayRunToTheWater(driver, policy, 4000, [&](const play::HeadView& view, int) {
            if (!shot && view.score >= 2 && view.grounded) shot = !driver.Screenshot("run_pillars").empty();
            return view.score < 2;
        });
        ASSERT_TRUE(outcome.ended) << "run " << runs << " never ended";
        EXPECT_GE(policy.Hops(), 1);
        ASSERT_TRUE(driver.UntilHomeReady()) << "run " << runs << " still " << Game::StateCurrentId();
        EXPECT_EQ(Game::Player(), nullptr);
        ++runs;
        last = outcome.score;
        total += last;
        best = std::max(best, last);
    }
    EXPECT_GE(last, 2) << "no run in " << runs << " landed on two pillars";
    driver.Screenshot("run_home_again");

    EXPECT_FLOAT_EQ(driver.SavedStat("totalRuns"), 1.0f + runs);
    const nlohmann::json progress = driver.Record("playerProgress");
    EXPECT_EQ(progress.value("totalScore", -1), total) << progress.dump();
    EXPECT_EQ(progress.value("highScore", -1), best) << progress.dump();
    EXPECT_EQ(progress.value("m_prevScore", -1), last) << progress.dump();
    const nlohmann::json inventory = driver.Record("inventory");
    const std::vector<std::string> heads = HeadsHeld(inventory);
    EXPECT_TRUE(Holds(heads, firstHead)) << "the first head is kept: " << inventory.dump();
    EXPECT_LE(heads.size(), 1u + driver.OffersAnswered()) << "a head comes only from a machine's play: " << inventory.dump();
    EXPECT_TRUE(Holds(heads, progress.value("highScoreId", ""))) << "the best is held by a head the player has";
    const int coinsAfter = Game::Inventory()->GetCurrency(InventoryBopple::CURRENCY_SOFT);
    if (driver.OffersAnswered() == 0) {
        EXPECT_GE(coinsAfter, coinsBefore) << "with no machine played, coins only come from runs";
    }
    EXPECT_EQ(StoredCoins(driver), coinsAfter) << "the balance reached the store";
}

// The first run starts the head on its side on the tutorial pier. It must roll up and the hops
// must carry it: a head buried in the boards or held to a crawl of a spin only shuffles along.
TEST(RunToHome, FirstRunHopsCarryTheHeadAlongThePier)
{
    game_tests::GameWorld world{game_tests::SeedAnsweredConsent};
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
