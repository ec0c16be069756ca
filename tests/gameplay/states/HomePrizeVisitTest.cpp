#include "PrizeVisitWorld.h"

#include "core/host/GameLGF.h"
#include "core/options/PlayerOptions.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeMachine.h"
#include "progress/prizes/PrizeManager.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/root/UI.h"
#include "ui/screens/UITitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_tests::PrizeVisitWorld;
using game_tests::VisitStore;
using Offer = UIPrize::PrizeOfferResult;
using State = PrizeMachine::State;

struct SkipCase {
    const char* name;
    bool canAfford;
    float plays;
    bool allowSkip;
};

class PrizeSkipRule : public testing::TestWithParam<SkipCase> {};

TEST_P(PrizeSkipRule, FollowsCoinsAndPlays)
{
    EXPECT_EQ(Game::GameStateHome::AllowSkipPrizes(GetParam().canAfford, GetParam().plays), GetParam().allowSkip);
}

INSTANTIATE_TEST_SUITE_P(Offers, PrizeSkipRule,
                         testing::Values(SkipCase{"firstPlay", true, 0.0f, false}, SkipCase{"secondPlay", true, 1.0f, false},
                                         SkipCase{"thirdPlay", true, 2.0f, true}, SkipCase{"shortOfCoins", false, 0.0f, true},
                                         SkipCase{"shortLater", false, 5.0f, true}),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST(CoinBurst, CountFollowsTheBundleWithinItsRange)
{
    EXPECT_EQ(Game::GameStateHome::CoinBurstCount(5), 20);
    EXPECT_EQ(Game::GameStateHome::CoinBurstCount(20), 20);
    EXPECT_EQ(Game::GameStateHome::CoinBurstCount(250), 100);
    EXPECT_EQ(Game::GameStateHome::CoinBurstCount(1000), 100);
    EXPECT_NEAR(Game::GameStateHome::CoinBurstCount(135), 60, 1);
}

struct VisitCase {
    const char* name;
    VisitStore store;
    std::vector<Offer> answers;
    // What the player saw, offer by offer: the skip button.
    std::vector<bool> skipShown;
    int coinsAfter;
    float headPlaysAfter;
    bool headWon;
};

class HeadMachineVisit : public testing::TestWithParam<VisitCase> {};

// The head machine comes at start-up, makes its offer and acts on the answer: a paid play takes
// the coins at the stop and ends with the won head's egg on the pillar; a skip takes nothing.
TEST_P(HeadMachineVisit, ActsOnTheOffer)
{
    const VisitCase& c = GetParam();
    PrizeVisitWorld visit(c.store);
    ASSERT_TRUE(visit.Start());
    visit.PlayVisit(c.answers);
    ASSERT_TRUE(visit.VisitOver());
    ASSERT_EQ(visit.Offers().size(), c.skipShown.size());
    for (std::size_t i = 0; i < c.skipShown.size(); ++i) EXPECT_EQ(visit.Offers()[i].skip, c.skipShown[i]) << "offer " << i;
    if (c.answers.front() == Offer::WATCH_AD) {
        ASSERT_FALSE(visit.Offers().empty());
        EXPECT_TRUE(visit.Offers().front().advert);
    }
    EXPECT_EQ(visit.Coins(), c.coinsAfter);
    EXPECT_FLOAT_EQ(visit.Stat("prizeMachinePlays"), c.headPlaysAfter);
    EXPECT_FLOAT_EQ(visit.Stat("coinMachinePlays"), c.store.coinPlays);
    EXPECT_EQ(visit.WaitingForCracks(), c.headWon);
    Game::GameStateHome& home = Game::StateHome();
    const PrizeManager& prizes = *Game::Prizes();
    if (c.headWon) {
        // The won head is the player's and gone from the machine; the title waits for the egg.
        const std::string head = home.RecentHeadId();
        EXPECT_NE(Game::Inventory()->GetOwnedItemById(head), nullptr) << head;
        EXPECT_EQ(static_cast<int>(prizes.GetCurrentPrizes(PrizeManager::PrizeBirdType::HEAD)->size()), c.store.headRecords - 1);
        EXPECT_FALSE(home.ReadyToStart());
        ASSERT_NE(home.HomeEgg(), nullptr);
        EXPECT_EQ(home.HomeEgg()->GetItem()->Id, head);
        EXPECT_EQ(home.NumGamesLeftWithNewHead(), 3);
    } else {
        EXPECT_EQ(static_cast<int>(prizes.GetCurrentPrizes(PrizeManager::PrizeBirdType::HEAD)->size()), c.store.headRecords);
        EXPECT_EQ(visit.HeadMachine()->GetState(), State::WANDERING);
        EXPECT_TRUE(home.ReadyToStart());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, HeadMachineVisit,
    testing::Values(VisitCase{"firstPlayPays", {0.0f, 0.0f, 200}, {Offer::PAY_COINS}, {false}, 100, 1.0f, true},
                    VisitCase{"secondPlayPays", {1.0f, 0.0f, 200}, {Offer::PAY_COINS}, {false}, 100, 2.0f, true},
                    VisitCase{"thirdPlaySkips", {2.0f, 0.0f, 200}, {Offer::DECLINE}, {true}, 200, 2.0f, false},
                    VisitCase{"advertPlaysForFree", {0.0f, 0.0f, 200}, {Offer::WATCH_AD}, {false}, 200, 1.0f, true},
                    VisitCase{"shortOfCoinsIsAskedAgain", {0.0f, 0.0f, 50}, {Offer::PAY_COINS, Offer::DECLINE}, {true, true},
                              50, 0.0f, false}),
    [](const testing::TestParamInfo<VisitCase>& info) { return std::string(info.param.name); });

// A skip late in the game sets the shorter wait: the countdown comes from the lower half of the
// ongoing range.
TEST(HeadMachineVisitSkip, ASkipSetsTheShorterWait)
{
    PrizeVisitWorld visit(VisitStore{5.0f, 1.0f, 200});
    ASSERT_TRUE(visit.Start());
    visit.PlayVisit({Offer::DECLINE});
    ASSERT_EQ(visit.Offers().size(), 1u);
    const PrizeManager& prizes = *Game::Prizes();
    const int mid = (prizes.m_ongoingPrizeSecondsMin + prizes.m_ongoingPrizeSecondsMax) / 2;
    EXPECT_GE(prizes.SecondsUntilNextPrize(), prizes.m_ongoingPrizeSecondsMin);
    EXPECT_LT(prizes.SecondsUntilNextPrize(), mid);
    EXPECT_FLOAT_EQ(visit.Stat("prizeMachinePlays"), 5.0f);
}

// The coin machine plays for free: no offer, no coins taken, and its coins land in the balance
// at once but reach the counter only with the burst.
TEST(CoinMachineVisit, PlaysForFreeAndCreditsTheCoins)
{
    VisitStore store{2.0f, 1.0f, 200};
    store.coinsDue = true;
    PrizeVisitWorld visit(store);
    ASSERT_TRUE(visit.Start());
    visit.PlayVisit({});
    ASSERT_TRUE(visit.VisitOver());
    EXPECT_TRUE(visit.Offers().empty());
    EXPECT_GT(visit.Coins(), 200);
    EXPECT_FLOAT_EQ(visit.Stat("coinMachinePlays"), 2.0f);
    EXPECT_FLOAT_EQ(visit.Stat("prizeMachinePlays"), 2.0f);
    EXPECT_FALSE(visit.WaitingForCracks());
    EXPECT_EQ(Game::Prizes()->GetCurrentPrizes(PrizeManager::PrizeBirdType::COIN)->size(), 7u);
    EXPECT_EQ(Game::GetPrizeMachine(PrizeManager::PrizeBirdType::COIN)->GetState(), State::WANDERING);
}

enum class StopAt { OFFER, ADVERT, SPIN };

struct StopCase {
    const char* name;
    StopAt at;
};

class HeadMachineVisitStopped : public testing::TestWithParam<StopCase> {};

// Leaving home mid-visit stops it; the answers that arrive afterwards (the offer screen's, the
// advert's, the spin's won egg) change nothing.
TEST_P(HeadMachineVisitStopped, LateAnswersAfterTheVisitStoppedDoNothing)
{
    PrizeVisitWorld visit(VisitStore{0.0f, 0.0f, 200});
    ASSERT_TRUE(visit.Start());
    UIPrize* prize = nullptr;
    for (int i = 0; i < 60 * 30; ++i) {
        visit.Frames(1);
        prize = Game::Ui()->Prize();
        if (prize && prize->IsShowing() && prize->PlayWithCoins()->GetSceneObject().ActiveInHierarchy()) break;
    }
    ASSERT_TRUE(prize && prize->IsShowing());
    int coins = 200;
    if (GetParam().at == StopAt::ADVERT) {
        ASSERT_TRUE(prize->PlayWithAd()->GetSceneObject().ActiveInHierarchy());
        prize->OnTapPlayAd();
        visit.Frames(5);
    } else if (GetParam().at == StopAt::SPIN) {
        prize->OnTapPlayCoins();
        for (int i = 0; i < 60 * 5 && !prize->StopButton()->ActiveInHierarchy(); ++i) visit.Frames(1);
        prize->OnTapStop();
        visit.Frames(60);
        coins = 100;
    }
    Game::StateHome().OnExit();
    if (GetParam().at == StopAt::OFFER) prize->OnTapPlayCoins();
    // Long enough for the advert to end and the won egg to land on the pillar.
    visit.Frames(60 * 15);
    EXPECT_EQ(visit.Coins(), coins);
    EXPECT_FLOAT_EQ(visit.Stat("prizeMachinePlays"), GetParam().at == StopAt::SPIN ? 1.0f : 0.0f);
    EXPECT_EQ(Game::Prizes()->GetCurrentPrizes(PrizeManager::PrizeBirdType::HEAD)->size(), 8u);
    EXPECT_TRUE(Game::StateHome().RecentHeadId().empty());
    EXPECT_FALSE(visit.WaitingForCracks());
}

INSTANTIATE_TEST_SUITE_P(Stops, HeadMachineVisitStopped,
                         testing::Values(StopCase{"atTheOffer", StopAt::OFFER}, StopCase{"duringTheAdvert", StopAt::ADVERT},
                                         StopCase{"duringTheSpin", StopAt::SPIN}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

struct PowerupNotifyCase {
    const char* name;
    float playsBefore;
    bool asked;
};

class HeadMachinePowerup : public testing::TestWithParam<PowerupNotifyCase> {};

// A powerup won at the head machine goes to the row and the egg; once this play makes a couple,
// the notifications question comes before the title, whose tap waits until it has closed.
TEST_P(HeadMachinePowerup, AsksAboutNotificationsBeforeTheTitleAfterACoupleOfPlays)
{
    const PowerupNotifyCase& c = GetParam();
    VisitStore store{c.playsBefore, 0.0f, 200};
    store.headRecords = 0;
    store.unacked = 0;
    store.powerup = "revive";
    PrizeVisitWorld visit(store);
    ASSERT_TRUE(visit.Start());
    UIDialogManager& dialogs = Game::Ui()->DialogManager();
    const auto asked = [&] { return dynamic_cast<UIDialogPromptForNotifications*>(dialogs.CurrentDialog()); };
    const LGF::PlayerOptions& options = *LGF::GameLGF::PlayerOptions();
    const UITitle& title = *visit.World().Engine().GetScene().FindComponent<UITitle>(true);
    for (int frame = 0; frame < 60 * 40 && !asked() && !visit.VisitOver(); ++frame) visit.PlayVisit({Offer::PAY_COINS}, 1);
    EXPECT_FLOAT_EQ(visit.Stat("prizeMachinePlays"), c.playsBefore + 1.0f);
    ASSERT_EQ(asked() != nullptr, c.asked);
    // The machine may hold another powerup beside it: whichever comes out is the player's.
    EXPECT_FALSE(Game::Inventory()->GetOwnedItemsByClass("powerup").empty());
    if (c.asked) {
        EXPECT_FALSE(Game::StateHome().ReadyToStart());
        EXPECT_FALSE(title.IsShowing());
        EXPECT_EQ(options.Notifications(), LGF::NotificationState::UNREQUESTED);
        visit.Frames(30);
        visit.World().TapOn(asked()->Button(0)->GetSceneObject());
        for (int frame = 0; frame < 60 * 5 && !Game::StateHome().ReadyToStart(); ++frame) visit.Frames(1);
    }
    EXPECT_TRUE(Game::StateHome().ReadyToStart());
    EXPECT_TRUE(title.IsShowing());
    EXPECT_FALSE(dialogs.IsDialogUp());
    EXPECT_EQ(options.Notifications(), c.asked ? LGF::NotificationState::ACCEPTED : LGF::NotificationState::UNREQUESTED);
}

INSTANTIATE_TEST_SUITE_P(Plays, HeadMachinePowerup,
                         testing::Values(PowerupNotifyCase{"secondPlayAsks", 1.0f, true},
                                         PowerupNotifyCase{"firstPlayDoesNot", 0.0f, false}),
                         [](const testing::TestParamInfo<PowerupNotifyCase>& info) { return std::string(info.param.name); });

} // namespace
