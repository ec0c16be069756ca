#include "../gameplay/states/PrizeVisitWorld.h"
#include "HopPolicy.h"

#include "core/host/GameLGF.h"
#include "core/stats/Stats.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/engine/Clock.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeMachine.h"
#include "ui/root/UI.h"
#include "ui/screens/UIHeadCard.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game_tests::PrizeVisitWorld;
using game_tests::VisitStore;

float Stat(const char* key)
{
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    return stats ? stats->GetStatPersistent(key) : -1.0f;
}

std::size_t OwnedHeads() { return Game::Inventory()->GetOwnedItemsByClass(InventoryBopple::ITEM_CLASS_HEAD).size(); }

// A player whose rating reminder is due: after a run the prompt comes up over home and is put
// off with its "Later" button, so it is due again a stretch of score later (its yes and no would
// end the reminders).
TEST(HomeQuestions, TheRatingPromptIsPutOffWithLater)
{
    play::PlayDriver driver([](platform::SettingsStore& store) {
        play::SeedFinishedRuns(store, 5);
        store.SetString("playerProgress", R"({"totalScore":30})");
        store.SetString("appRating", R"({"state":2,"nextRatingPrompt":20.0})");
    });
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(driver.TapToStart());
    play::HopPolicy policy;
    ASSERT_TRUE(play::PlayRunToTheWater(driver, policy, 4000).ended);
    ASSERT_TRUE(driver.UntilHomeReady());
    const nlohmann::json rating = driver.Record("appRating");
    EXPECT_EQ(rating.value("state", -1), 2) << "still to be reminded: " << rating.dump();
    EXPECT_GE(rating.value("nextRatingPrompt", 0.0f), 50.0f) << "due again a stretch later: " << rating.dump();
}

// A due head machine at start-up, met by a player who declines, and by one who pays: the offer
// is answered through its buttons, the stop is tapped, a won egg is cracked by taps and the new
// head's card tapped away before its first run.
class HomeOffer : public testing::Test {
protected:
    static std::unique_ptr<play::PlayDriver> Driver(float headPlays)
    {
        const VisitStore store{headPlays, 0.0f, 200};
        return std::make_unique<play::PlayDriver>([store](platform::SettingsStore& s) { game_tests::SeedVisit(s, store); },
                                                  std::make_unique<platform::ManualClock>(PrizeVisitWorld::START));
    }
};

TEST_F(HomeOffer, DeclinedWithTheSkipButton)
{
    auto driver = Driver(2.0f);
    ASSERT_TRUE(driver->Start());
    EXPECT_EQ(driver->OffersAnswered(), 1) << "the offer came and was answered";
    EXPECT_EQ(Game::Inventory()->GetCurrency(InventoryBopple::CURRENCY_SOFT), 200);
    EXPECT_FLOAT_EQ(Stat("prizeMachinePlays"), 2.0f) << "no play";
    EXPECT_EQ(OwnedHeads(), 1u);
    EXPECT_FALSE(driver->WonEggWaiting());
    EXPECT_EQ(Game::GetPrizeMachine(PrizeManager::PrizeBirdType::HEAD)->GetState(), PrizeMachine::State::WANDERING);
}

TEST_F(HomeOffer, PaidForWithCoinsThenTheEggIsCrackedAndItsHeadPlays)
{
    auto driver = Driver(2.0f);
    driver->AnswerOffersWith(play::PlayDriver::OfferAnswer::PAY_COINS);
    ASSERT_TRUE(driver->Start());
    EXPECT_EQ(driver->OffersAnswered(), 1);
    ASSERT_TRUE(driver->WonEggWaiting()) << "the won egg waits for taps";
    EXPECT_EQ(Game::Inventory()->GetCurrency(InventoryBopple::CURRENCY_SOFT), 100);
    EXPECT_FLOAT_EQ(Stat("prizeMachinePlays"), 3.0f);
    EXPECT_EQ(OwnedHeads(), 2u);
    const std::string won = Game::StateHome().RecentHeadId();
    ASSERT_TRUE(driver->TapToStart()) << "the taps crack the egg, the card and the questions are answered";
    EXPECT_EQ(Game::StateCurrentId(), "playing");
    ASSERT_NE(Game::Player(), nullptr);
    EXPECT_FALSE(Game::Ui()->HeadCard()->IsShowing());
    EXPECT_EQ(driver->Record("options").value("notifications", -1), 1) << "the first notifications question, answered OK";
    driver->Frames(60);
    driver->Screenshot("home_offer_new_head_runs");
}

} // namespace
