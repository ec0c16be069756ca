#include "VisitPlay.h"

#include "core/options/NotificationState.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/random/Random.h"
#include "progress/prizes/PrizeMachine.h"
#include "platform/ui/Toggle.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/root/UI.h"
#include "ui/screens/UIHeadCard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using game_tests::VisitStore;

class PrizeVisitPlay : public play::VisitPlay {
protected:
    // One play behind them: this one is the second, after which notifications are asked about.
    PrizeVisitPlay() : VisitPlay(VisitStore{1.0f, 0.0f, 200}) {}
};

// From start-up to a won head: the head machine arrives with new eggs, the player pays, stops
// the spin, the won egg drops onto the pillar, is tapped open, and the new head's card shows;
// after the card the player is asked about notifications, says yes, and the head's run starts.
TEST_F(PrizeVisitPlay, FromStartUpToAWonHeadsFirstRun)
{
    platform::Random::InitState(2026);
    ASSERT_TRUE(visit.Start());
    PrizeMachine& machine = *visit.HeadMachine();
    ASSERT_TRUE(RunUntil([&] { return machine.GetState() == PrizeMachine::State::PREPARE_FOR_SPIN && machine.IsInPosition(); },
                         60 * 12));
    visit.Frames(30);
    Shot("visit_arrival");

    ASSERT_TRUE(RunUntil([&] { return Prize().IsShowing() && Shown(&Prize().PlayWithCoins()->GetSceneObject()); }, 60 * 20));
    visit.Frames(30);
    Shot("visit_offer");
    EXPECT_FALSE(Shown(&Prize().SkipButton()->GetSceneObject()));
    TapAt(PointOf(Prize().PlayWithCoins()->GetSceneObject()));

    ASSERT_TRUE(RunUntil([&] { return Shown(Prize().StopButton()); }, 60 * 10));
    visit.Frames(60);
    Shot("visit_spin");
    EXPECT_EQ(visit.Coins(), 200) << "the coins go at the stop";
    TapAt(PointOf(*Prize().StopButton()));
    visit.Frames(2);
    EXPECT_EQ(visit.Coins(), 100);

    ASSERT_TRUE(RunUntil([&] { return visit.WaitingForCracks(); }, 60 * 20));
    visit.Frames(30);
    Shot("visit_egg");
    Game::GameStateHome& home = Game::StateHome();
    const std::string head = home.RecentHeadId();
    ASSERT_FALSE(head.empty());

    TapTheEggUntil([&] { return home.GetEggCrackProgress() >= 0.5f; });
    visit.Frames(10);
    Shot("visit_cracked");

    TapTheEggUntil([&] { return home.ShellIntegrity() <= 0.0f; });
    ASSERT_TRUE(UntilTheCardWaits());
    Shot("visit_card");

    // What the store holds afterwards: the head, the coins less the cost, the list without it.
    platform::SettingsStore& store = visit.World().Store();
    EXPECT_NE(store.GetString("inventory", "").find("\"" + head + "\""), std::string::npos) << store.GetString("inventory", "");
    const nlohmann::json coins = nlohmann::json::parse(store.GetString("SO", "{}"), nullptr, false);
    ASSERT_TRUE(coins.is_object());
    EXPECT_EQ(coins.value("serverBal", 0) + coins.value("localBal", 0), 100) << coins.dump();
    const nlohmann::json prizes = nlohmann::json::parse(store.GetString("Prizes", "{}"), nullptr, false);
    ASSERT_TRUE(prizes.is_object());
    ASSERT_EQ(prizes["currentPrizes"].size(), 7u);
    for (const auto& record : prizes["currentPrizes"]) EXPECT_NE(record["prize"]["itemId"], head);

    TapAt({270.0f, 480.0f});
    UIDialogManager& dialogs = Game::Ui()->DialogManager();
    const auto asked = [&] { return dynamic_cast<UIDialogPromptForNotifications*>(dialogs.CurrentDialog()); };
    ASSERT_TRUE(RunUntil([&] { return asked() && asked()->IsShowing(); }, 60));
    visit.Frames(30);
    Shot("visit_notifications");
    EXPECT_EQ(Game::StateCurrentId(), "home");
    EXPECT_TRUE(asked()->NotificationToggle()->IsOn());
    TapAt(PointOf(asked()->Button(0)->GetSceneObject()));
    ASSERT_TRUE(RunUntil([] { return Game::StateCurrentId() == "playing"; }, 60));
    EXPECT_FALSE(dialogs.IsDialogUp());
    const nlohmann::json options = nlohmann::json::parse(store.GetString("options", "{}"), nullptr, false);
    ASSERT_TRUE(options.is_object());
    EXPECT_EQ(options.value("notifications", -1), static_cast<int>(LGF::NotificationState::ACCEPTED)) << options.dump();
    ASSERT_NE(Game::Player(), nullptr);
    EXPECT_EQ(Game::Player()->Id(), head);
    visit.Frames(30);
    Shot("visit_first_run");
}

} // namespace
