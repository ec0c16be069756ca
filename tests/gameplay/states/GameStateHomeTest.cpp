#include "../root/GameWorld.h"
#include "../root/SoundJournal.h"

#include "core/host/GameLGF.h"
#include "gameplay/character/Player.h"
#include "gameplay/pickups/TutorialJumpPointer.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/random/Random.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/OwnedItem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

class HomeState : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Boot());
        ASSERT_TRUE(world.RunUntilLoaded());
        ASSERT_EQ(Game::StateCurrentId(), "home");
    }
    Game::GameStateHome& Home() { return Game::StateHome(); }
    bool RunUntilReady(int limit = 300)
    {
        for (int i = 0; i < limit && !Home().ReadyToStart(); ++i) world.Frames(1);
        return Home().ReadyToStart();
    }
    // The key goes down on the next frame, as the app's input script would press it.
    void PressR()
    {
        const std::int64_t next = world.Engine().GetTime().FrameCount() + 1;
        platform::InputScript script;
        script.KeyPress(next, platform::Key::R).KeyRelease(next + 1, platform::Key::R);
        world.Engine().SetInputScript(std::move(script));
        world.Frames(2);
    }

    // No consent question waits at home.
    game_tests::GameWorld world{game_tests::SeedAnsweredConsent};
    // After the world: the engine's own sound system takes the facade when it is installed.
    game_tests::SoundJournal sounds;
};

// First start: the powerup row's half second, two frames, another half second, then the clap
// as the egg comes in; only then may a run start.
TEST_F(HomeState, TheFirstEntryBringsTheEggInWithAClapAfterItsWaits)
{
    int frames = 0;
    while (std::find(sounds.lines.begin(), sounds.lines.end(), "play event:/Crowd/clap") == sounds.lines.end() &&
           frames < 200) {
        EXPECT_FALSE(Home().ReadyToStart());
        world.Frames(1);
        ++frames;
    }
    // 0.5 s is 30 frames; the two plain frames come between the two waits.
    EXPECT_GE(frames, 61);
    EXPECT_LE(frames, 64);
    // The egg's drop and its dust puffs take 0.85 s more.
    EXPECT_TRUE(RunUntilReady(55));
}

TEST_F(HomeState, RBeforeTheEntryIsDoneDoesNothing)
{
    PressR();
    world.Frames(1);
    EXPECT_EQ(Game::StateCurrentId(), "home");
    EXPECT_TRUE(Home().IsSequenceRunning());
    ASSERT_TRUE(RunUntilReady());
}

TEST_F(HomeState, RStartsOneRunHoweverOftenItIsPressed)
{
    ASSERT_TRUE(RunUntilReady());
    Game::GameStateHome& home = Home();
    home.StartGame();
    home.StartGame();
    EXPECT_EQ(Game::StateCurrentId(), "playing");
    EXPECT_EQ(Game::StateMachine()->PrevStateID(), "home");
}

TEST_F(HomeState, TheKeyRStartsARunLikeATap)
{
    ASSERT_TRUE(RunUntilReady());
    PressR();
    EXPECT_EQ(Game::StateCurrentId(), "playing");
}

// A first start is the tutorial, which has no coins to show: the counter stays away behind
// the age question, while the egg comes in, on the title and in the tutorial run.
TEST(HomeFirstStart, ShowsNoCoinCounterBeforeOrDuringTheTutorial)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    const platform::SceneObject* counter = Game::Ui()->Currency();
    ASSERT_NE(counter, nullptr);
    bool asked = false;
    for (int frame = 0; frame < 600 && !Game::StateHome().ReadyToStart(); ++frame) {
        world.Frames(1);
        ASSERT_FALSE(counter->ActiveInHierarchy()) << "frame " << frame;
        auto* dialog = dynamic_cast<UIDialogConsent*>(Game::Ui()->DialogManager().CurrentDialog());
        if (!dialog || !dialog->IsShowing() || dialog->IsHiding()) continue;
        asked = true;
        dialog->AgeSlider()->SetValue(30.0f);
        dialog->OnAgeConfirmButtonPressed();
    }
    EXPECT_TRUE(asked) << "a new player is asked their age";
    ASSERT_TRUE(Game::StateHome().ReadyToStart());
    Game::StateHome().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    for (int frame = 0; frame < 120; ++frame) {
        world.Frames(1);
        ASSERT_FALSE(counter->ActiveInHierarchy()) << "tutorial frame " << frame;
    }
}

TEST(HomeStartAngle, TutorialNewHeadAndOrdinaryRuns)
{
    platform::Random::InitState(3);
    EXPECT_FLOAT_EQ(Game::GameStateHome::StartAngle(true, 3), 89.0f);
    float newHeadWidest = 0.0f;
    float ordinaryWidest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        const float newHead = Game::GameStateHome::StartAngle(false, 3);
        const float ordinary = Game::GameStateHome::StartAngle(false, i % 2 == 0 ? 2 : -1);
        EXPECT_LE(std::abs(newHead), 10.0f);
        EXPECT_LE(std::abs(ordinary), 60.0f);
        newHeadWidest = std::max(newHeadWidest, std::abs(newHead));
        ordinaryWidest = std::max(ordinaryWidest, std::abs(ordinary));
    }
    EXPECT_GT(newHeadWidest, 8.0f);
    EXPECT_GT(ordinaryWidest, 50.0f);
}

} // namespace

namespace {

int Uses(const char* id)
{
    const OwnedItem* item = Game::Inventory()->GetOwnedItemById(id);
    return item ? item->RemainingUses : -100;
}

// With several powerups owned, the run takes the first with uses left, and only that one
// loses a use.
TEST_F(HomeState, OnlyTheFirstPowerupWithUsesLeftIsUsed)
{
    InventoryBopple* inventory = Game::Inventory();
    ASSERT_NE(inventory->AwardItem("revive", 1), nullptr);
    ASSERT_NE(inventory->AwardItem("highJump", 2), nullptr);
    ASSERT_NE(inventory->AwardItem("bigger", 2), nullptr);
    inventory->GetOwnedItemById("revive")->RemainingUses = 0;
    const int highJump = Uses("highJump");
    const int bigger = Uses("bigger");
    ASSERT_TRUE(RunUntilReady());
    Home().StartGame();
    EXPECT_EQ(Uses("revive"), 0);
    EXPECT_EQ(Uses("highJump"), highJump - 1);
    EXPECT_EQ(Uses("bigger"), bigger);
}

} // namespace

namespace {

class JumpHintAtStart : public HomeState, public testing::WithParamInterface<bool> {};

// The hint rides on the character only when the player asked for it, and its arrow shows
// while the character rests.
TEST_P(JumpHintAtStart, FollowsTheOption)
{
    LGF::GameLGF::PlayerOptions()->SetCustomOption("useArrow", GetParam());
    ASSERT_TRUE(RunUntilReady());
    Home().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    ::Player* player = Game::Player();
    ASSERT_NE(player, nullptr);
    const TutorialJumpPointer* hint = player->GetSceneObject().GetComponentInChildren<TutorialJumpPointer>(true);
    EXPECT_EQ(hint != nullptr, GetParam());
    if (hint) {
        EXPECT_EQ(hint->GetTransform().Parent(), &player->GetTransform());
        world.Frames(1);
        EXPECT_TRUE(hint->CurrentLook().shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, JumpHintAtStart, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "arrowOn" : "arrowOff"); });

} // namespace
