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
#include "ui/screens/UIHeadCard.h"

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

// A won egg is cracked where it fell on the pillar: the head that comes out stands whole on the
// screen beside its card, not under it or off an edge.
TEST_P(NewHeadFraming, TheWonHeadStandsBesideItsCard)
{
    platform::Random::InitState(2026);
    ASSERT_TRUE(visit.Start());
    visit.PlayVisit({game_tests::PrizeVisitWorld::Offer::PAY_COINS});
    ASSERT_TRUE(visit.WaitingForCracks()) << "the head machine's egg was won";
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
