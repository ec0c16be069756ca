#include "OnScreen.h"
#include "PlayDriver.h"
#include "VisitPlay.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Camera.h"
#include "progress/prizes/PrizeMachine.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/UIHeadCard.h"
#include "ui/screens/UIPrize.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play::Describe;
using play::ScreenSize;

platform::Rect ScreenOf(const ScreenSize& size) { return {0.0f, 0.0f, float(size.width), float(size.height)}; }

platform::Rect DrawnHead()
{
    return play::DrawnScreenRect(Game::Player()->GetSceneObject(), *Game::Camera()->Camera());
}

platform::Rect CoinCounter() { return play::ScreenRect(*Game::Ui()->Currency()->GetComponent<platform::RectTransform>()); }

// A prize visit as the camera shows it, at both screen sizes.
class VisitFraming : public play::VisitPlay, public ::testing::WithParamInterface<ScreenSize> {
protected:
    VisitFraming() : VisitPlay(game_tests::VisitStore{}, {GetParam().width, GetParam().height}) {}
};

// The head machine spins whole on the screen, clear of the stop button and not off its top; a
// won egg is cracked where it fell on the pillar, and the head that comes out stands whole on
// the screen beside its card, not under it or off an edge, and the card's words stay clear of
// the coin counter.
TEST_P(VisitFraming, TheMachineSpinsInViewAndTheWonHeadStandsBesideItsCard)
{
    const platform::Rect screen = ScreenOf(GetParam());
    platform::Random::InitState(2026);
    ASSERT_TRUE(visit.Start());
    ASSERT_TRUE(RunUntil([] { return Prize().IsShowing() && Shown(&Prize().PlayWithCoins()->GetSceneObject()); }, 60 * 30));
    visit.Frames(30);
    TapAt(PointOf(Prize().PlayWithCoins()->GetSceneObject()));
    ASSERT_TRUE(RunUntil([] { return Shown(Prize().StopButton()); }, 60 * 10));
    visit.Frames(60);
    Shot(std::string("framing_spin_") + GetParam().name);
    const platform::SceneObject* holder = visit.HeadMachine()->GetSceneObject().Parent();
    ASSERT_NE(holder, nullptr);
    const platform::Rect machine = play::DrawnScreenRect(*holder, *Game::Camera()->Camera());
    const platform::Rect stop = play::ScreenRect(*Prize().StopButton()->GetComponent<platform::RectTransform>());
    EXPECT_TRUE(play::Within(machine, screen)) << "the machine at " << Describe(machine) << " leaves the screen";
    EXPECT_FALSE(play::Overlap(machine, stop))
        << "the machine at " << Describe(machine) << " lies over the stop button at " << Describe(stop);
    TapAt(PointOf(*Prize().StopButton()));
    ASSERT_TRUE(RunUntil([this] { return visit.WaitingForCracks(); }, 60 * 20)) << "the head machine's egg was won";

    TapTheEggUntil([] { return Game::StateHome().ShellIntegrity() <= 0.0f; });
    ASSERT_TRUE(UntilTheCardWaits());
    Shot(std::string("framing_new_head_") + GetParam().name);
    ASSERT_NE(Game::Player(), nullptr);
    const platform::Rect head = DrawnHead();
    const UIHeadCard& card = *Game::Ui()->HeadCard();
    const platform::Rect cardRect = play::ScreenRect(*card.CardRect());
    EXPECT_TRUE(play::Within(head, screen)) << "the head at " << Describe(head) << " leaves the screen";
    EXPECT_FALSE(play::Overlap(head, cardRect))
        << "the head at " << Describe(head) << " lies under the card at " << Describe(cardRect);
    const platform::SceneObject* words = card.TapToContinue()->FindDescendant("Text");
    ASSERT_NE(words, nullptr);
    const platform::Rect wordsRect = play::ScreenRect(*words->GetComponent<platform::RectTransform>());
    EXPECT_FALSE(play::Overlap(wordsRect, CoinCounter()))
        << "\"tap to continue\" at " << Describe(wordsRect) << " lies over the coins at " << Describe(CoinCounter());
}

INSTANTIATE_TEST_SUITE_P(Sizes, VisitFraming, play::PhoneScreens(), play::ScreenName);

class RunStartFraming : public ::testing::TestWithParam<ScreenSize> {};

// Through the first second of a later run, from the egg's hatch on, the head stands whole on
// the screen and clear of the coin counter.
TEST_P(RunStartFraming, TheHeadStaysWholeInView)
{
    play::PlayDriver driver([](platform::SettingsStore& store) { play::SeedFinishedRuns(store, 1); },
                            {GetParam().width, GetParam().height});
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(driver.TapToStart());
    ASSERT_NE(Game::Player(), nullptr);
    for (int frame = 0; frame < 60; ++frame) {
        const platform::Rect head = DrawnHead();
        ASSERT_TRUE(play::Within(head, ScreenOf(GetParam())))
            << "frame " << frame << ": the head at " << Describe(head) << " leaves the screen";
        ASSERT_FALSE(play::Overlap(head, CoinCounter()))
            << "frame " << frame << ": the head at " << Describe(head) << " lies under the coins";
        if (frame == 30) driver.Screenshot(std::string("framing_run_start_") + GetParam().name);
        driver.Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RunStartFraming, play::PhoneScreens(), play::ScreenName);

} // namespace
