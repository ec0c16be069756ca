#include "PlayDriver.h"
#include "VisitPlay.h"

#include "core/text/UITallyText.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/random/Random.h"
#include "platform/ui/Image.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeMachine.h"
#include "progress/prizes/PrizeManager.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using game_tests::VisitStore;
using Bird = PrizeManager::PrizeBirdType;

constexpr int COINS_BEFORE = 180;
constexpr float COIN_PLAYS_BEFORE = 1.0f;
constexpr float HOURS_AWAY = 9.0f;

// A player with three head plays and one coin play behind them, back after nine hours: the
// coin machine's list still holds what its first visit left, and its eight-hour wait is over.
VisitStore ReturningPlayer()
{
    VisitStore store{3.0f, COIN_PLAYS_BEFORE, COINS_BEFORE};
    store.unacked = 0;
    store.headCountdown = 600;
    store.hoursSinceCoinPlay = HOURS_AWAY;
    store.coinPrizes = {"coins50", "coins25", "coins100", "coins50", "coins25", "coins250", "coins50"};
    return store;
}

class CoinVisitPlay : public play::VisitPlay {
protected:
    CoinVisitPlay() : VisitPlay(ReturningPlayer()) {}

    static const LGF::UITallyText& Counter() { return *Game::Ui()->CurrencyAmount(); }
    static int Balance() { return Game::Inventory()->GetCurrency(InventoryBopple::CURRENCY_SOFT); }
    nlohmann::json Stored(const char* key)
    {
        return nlohmann::json::parse(visit.World().Store().GetString(key, "{}"), nullptr, false);
    }
    int StoredBalance()
    {
        const nlohmann::json coins = Stored("SO");
        return coins.value("serverBal", 0) + coins.value("localBal", 0);
    }
    std::int64_t NowMillis() { return platform::LocalWallClockMillis(visit.Clock().LocalNow()); }
    bool OfferShown() const
    {
        const UIButton* coins = Prize().PlayWithCoins();
        return Prize().IsShowing() && coins && Shown(&coins->GetSceneObject());
    }
};

// The coins a bundle in the coin machine's list pays out.
int BundleCoins(const PrizeHandle& record)
{
    const CatalogItemDefinition* item = record ? record->GetCatalogItem(*Game::Inventory()) : nullptr;
    if (!item || item->CatalogItemBundleInfo.BundledCurrencyAmounts.empty()) return 0;
    return item->CatalogItemBundleInfo.BundledCurrencyAmounts.front().amount;
}

// The record of `before` that is no longer in `after`.
PrizeHandle Missing(const PrizeManager::PrizeList& before, const PrizeManager::PrizeList& after)
{
    for (const PrizeHandle& record : before)
        if (std::find(after.begin(), after.end(), record) == after.end()) return record;
    return nullptr;
}

// The coin machine flies in at start-up, fills its list and spins for free; the stop tap ends
// the spin; the won ball builds up and bursts, the counter counts up to the new balance, and the
// coins and the machine's next visit are in the stored records.
TEST_F(CoinVisitPlay, FromStartUpToTheCoinsCounted)
{
    platform::Random::InitState(2026);
    ASSERT_TRUE(visit.Start());
    PrizeMachine& machine = *Game::GetPrizeMachine(Bird::COIN);
    PrizeManager& prizes = *Game::Prizes();
    ASSERT_TRUE(RunUntil([&] { return machine.GetState() == PrizeMachine::State::PREPARE_FOR_SPIN && machine.IsActive(); }, 60 * 3))
        << "the coin machine is due at home";
    visit.Frames(40);
    EXPECT_FALSE(machine.IsInPosition()) << "still on its way in";
    Shot("coin_visit_flying_in");

    bool offered = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            offered = offered || OfferShown();
            return Shown(Prize().StopButton());
        },
        60 * 20));
    EXPECT_FALSE(offered) << "the coin machine plays for free";
    ASSERT_EQ(prizes.GetCurrentPrizes(Bird::COIN)->size(), 8u) << "its list is filled up for the visit";
    const PrizeManager::PrizeList spun = *prizes.GetCurrentPrizes(Bird::COIN);
    visit.Frames(45);
    Shot("coin_visit_spin");
    EXPECT_EQ(Balance(), COINS_BEFORE);

    TapAt(PointOf(*Prize().StopButton()));
    ASSERT_TRUE(RunUntil([&] { return visit.Stat("coinMachinePlays") == COIN_PLAYS_BEFORE + 1.0f; }, 5)) << "the stop tap plays";
    const std::int64_t playedAt = NowMillis();
    EXPECT_EQ(Balance(), COINS_BEFORE) << "nothing is paid for the play";
    EXPECT_NEAR(static_cast<double>(Stored("Prizes").value("lastNewCoinPrizesTime", std::int64_t{0})),
                static_cast<double>(playedAt), 100.0)
        << "the next coin visit is counted from the play";

    // The coins are booked as the ball is won; the counter still shows the old balance.
    ASSERT_TRUE(RunUntil([&] { return Balance() > COINS_BEFORE; }, 60 * 15)) << "no coins were won";
    const PrizeHandle won = Missing(spun, *prizes.GetCurrentPrizes(Bird::COIN));
    const int amount = BundleCoins(won);
    ASSERT_GT(amount, 0) << "the won ball is one of the list's bundles";
    EXPECT_EQ(Balance(), COINS_BEFORE + amount);
    EXPECT_EQ(StoredBalance(), COINS_BEFORE + amount) << "the coins are saved at once";
    EXPECT_EQ(Counter().GetCurrentValue(), COINS_BEFORE);
    visit.Frames(30);
    Shot("coin_visit_buildup");
    EXPECT_EQ(Counter().GetCurrentValue(), COINS_BEFORE) << "the counter waits for the burst";

    ASSERT_TRUE(RunUntil([&] { return Counter().NeedsToTally() || Counter().IsTallying(); }, 60 * 3));
    visit.Frames(8);
    Shot("coin_visit_burst");
    ASSERT_TRUE(RunUntil([&] { return Counter().GetCurrentValue() > COINS_BEFORE; }, 60 * 2)) << "the counter counts up";
    visit.Frames(6);
    Shot("coin_visit_count_up");
    ASSERT_TRUE(RunUntil([&] { return Counter().GetCurrentValue() == COINS_BEFORE + amount && !Counter().IsTallying(); },
                         60 * 5));
    visit.Frames(60);
    const auto* pill = Game::Ui()->Currency()->GetComponent<platform::Image>();
    ASSERT_NE(pill, nullptr);
    EXPECT_GT(pill->GetColor().a, 0.5f) << "the counter keeps its backing after the count-up's flash";

    ASSERT_TRUE(RunUntil([] { return Game::StateHome().ReadyToStart(); }, 60 * 15)) << "the title comes back";
    EXPECT_EQ(machine.GetState(), PrizeMachine::State::WANDERING);
    EXPECT_FALSE(visit.WaitingForCracks());
    visit.Frames(30);
    Shot("coin_visit_home_again");
    visit.Frames(150);
    Shot("coin_visit_home_later");

    // What the store holds afterwards: the coins, the play, the list less the won ball, and a
    // coin machine not due again until its wait has passed once more.
    EXPECT_EQ(StoredBalance(), COINS_BEFORE + amount);
    EXPECT_FLOAT_EQ(play::StoredStat(visit.World().Store(), "coinMachinePlays"), COIN_PLAYS_BEFORE + 1.0f);
    const nlohmann::json stored = Stored("Prizes");
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["currentCoinPrizes"].size(), 7u) << stored.dump();
    EXPECT_EQ(stored.value("coinPrizesAdded", 0), 9) << "one bundle was added to refill the list";
    EXPECT_NEAR(static_cast<double>(stored.value("lastNewCoinPrizesTime", std::int64_t{0})), static_cast<double>(playedAt), 100.0);
    const double hours = prizes.GetPrizeIntervalHours(Bird::COIN);
    const double elapsed = static_cast<double>(NowMillis() - playedAt) / 1000.0;
    EXPECT_NEAR(prizes.GetSecondsTillNewPrizes(Bird::COIN), hours * 3600.0 - elapsed, 1.0);
    EXPECT_NE(prizes.IsTimeForBird(), std::optional<Bird>{Bird::COIN});
}

} // namespace
