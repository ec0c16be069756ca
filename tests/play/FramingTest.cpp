#include "OnScreen.h"
#include "VisitPlay.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/random/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Camera.h"
#include "ui/root/UI.h"
#include "progress/prizes/PrizeMachine.h"
#include "ui/controls/UIButton.h"
#include "ui/screens/UIHeadCard.h"
#include "ui/screens/UIPrize.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play::ScreenSize;

// What the camera shows of the game's own pieces, at both screen sizes.
class NewHeadFraming : public play::VisitPlay, public ::testing::WithParamInterface<ScreenSize> {
protected:
    NewHeadFraming() : VisitPlay(game_tests::VisitStore{}, {GetParam().width, GetParam().height}) {}

    platform::Rect Screen() const { return {0.0f, 0.0f, float(GetParam().width), float(GetParam().height)}; }
};

// The head machine spins whole on the screen, over the stop button, not off its top; a won egg
// is cracked where it fell on the pillar, and the head that comes out stands whole on the
// screen beside its card, not under it or off an edge.
TEST_P(NewHeadFraming, TheMachineSpinsInViewAndTheWonHeadStandsBesideItsCard)
{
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
    EXPECT_TRUE(play::Within(machine, Screen())) << "the machine at " << play::Describe(machine) << " leaves the screen";
    EXPECT_FALSE(play::Overlap(machine, stop))
        << "the machine at " << play::Describe(machine) << " lies over the stop button at " << play::Describe(stop);
    TapAt(PointOf(*Prize().StopButton()));
    ASSERT_TRUE(RunUntil([this] { return visit.WaitingForCracks(); }, 60 * 20)) << "the head machine's egg was won";
    TapTheEggUntil([] { return Game::StateHome().ShellIntegrity() <= 0.0f; });
    ASSERT_TRUE(UntilTheCardWaits());
    Shot(std::string("framing_new_head_") + GetParam().name);

    ASSERT_NE(Game::Player(), nullptr);
    const platform::Rect head = play::DrawnScreenRect(Game::Player()->GetSceneObject(), *Game::Camera()->Camera());
    const platform::Rect cardRect = play::ScreenRect(*Game::Ui()->HeadCard()->CardRect());
    EXPECT_TRUE(play::Within(head, Screen())) << "the head at " << play::Describe(head) << " leaves the screen";
    EXPECT_FALSE(play::Overlap(head, cardRect))
        << "the head at " << play::Describe(head) << " lies under the card at " << play::Describe(cardRect);
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewHeadFraming, play::PhoneScreens(), play::ScreenName);

} // namespace
