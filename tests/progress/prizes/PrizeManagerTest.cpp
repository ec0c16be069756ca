/*
 * Tests the rules that fill the prize lists and decide when a prize machine comes. The manager
 * gets everything it needs from outside through a context of callbacks: clock, remote settings,
 * statistics, player record and tutorial state. The fixture backs each callback with a plain
 * field, so a test sets the field and asks again. Started runs FromJson and Init. After that,
 * refreshes top up the head and coin lists, the countdown and run counts pick the machine,
 * WinPrize takes a record out, and Save stores the state under "Prizes".
 */
#include "../support/StoreHost.h"

#include "core/procgen/RandomStateSave.h"
#include "core/save/GameSave.h"
#include "core/toolkit/ExtensionsTime.h"
#include "platform/log/LogCapture.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeManager.h"
#include "progress/record/PlayerProgress.h"
#include "services/notifications/NotificationInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using Bird = PrizeManager::PrizeBirdType;

// In milliseconds, the unit of the stored times.
constexpr std::int64_t HOUR = 3'600'000;

// A catalogue of `heads` heads ("head0", "head1", ...), the three powerups and coin bundles.
std::string Catalogue(int heads)
{
    // Each piece brings its own trailing comma, and only the last bundle goes without, so the
    // array stays valid even with no numbered heads.
    std::string items;
    for (int i = 0; i < heads; ++i)
        items += R"({"Id":"head)" + std::to_string(i) + R"(","ItemClass":"head"},)";
    // Added beyond the requested number, so a catalogue made for 11 heads holds 12.
    items += R"({"Id":"tovrin","ItemClass":"head"},)";
    for (const char* id : {"revive", "highJump", "bigger"})
        items += R"({"Id":")" + std::string(id) + R"(","ItemClass":"powerup","IsStackable":true},)";
    items += R"({"Id":"coins25","ItemClass":"bundle","CatalogItemBundleInfo":{"BundledCurrencyAmounts":[{"code":"SO","amount":25}]}},)";
    items += R"({"Id":"coins50","ItemClass":"bundle","CatalogItemBundleInfo":{"BundledCurrencyAmounts":[{"code":"SO","amount":50}]}})";
    return R"({"m_catalog":{"Catalog":[)" + items + "]}}";
}

// The starting list is longer than what is used and contains "nobody", an id absent from the
// catalogue, to show that unknown ids are skipped. There is a single random powerup prize, so even
// the random choice has a known result.
constexpr const char* SETTINGS = R"({
  "m_costToPlay": 100,
  "m_initialPrizeSeconds": [45, 90, 150],
  "m_initialPrizeMinRuns": [1, 2, 3],
  "m_ongoingPrizeSecondsMin": 240,
  "m_ongoingPrizeSecondsMax": 480,
  "m_initialPrizes": ["head0", "revive", "nobody", "head1", "highJump", "head2", "bigger", "head3", "head4", "head5"],
  "m_coinPrizeDefinitions": [{"itemId": "coins25"}, {"itemId": "coins50"}, {"itemId": "coins25"}],
  "m_initialPowerupTopup": ["revive", "highJump", "bigger"],
  "m_powerupPrizes": [{"itemId": "bigger", "amount": 2}]
})";

class Prizes : public ::testing::Test {
protected:
    void SetUp() override { MakeInventory(11); }

    // Replaces the current inventory. A manager holds a plain pointer to it, so this must happen
    // before the manager is made.
    void MakeInventory(int heads)
    {
        inventory = InventoryBopple::FromJson(Catalogue(heads));
        ASSERT_NE(inventory, nullptr);
        inventory->Init();
    }

    // The callbacks capture the fixture and read its fields when they are called, not now. That is
    // what lets a test move the clock or change a statistic halfway through.
    PrizeManager::Context Context()
    {
        PrizeManager::Context context;
        context.inventory = inventory.get();
        context.trustedNow = [this] { return now; };
        context.newPrizeIntervalHours = [this] { return prizeHours; };
        context.newCoinsIntervalHours = [this] { return coinHours; };
        context.prizeTimeModifier = [this] { return modifier; };
        // Looking up an unknown key in the map creates it with 0, so statistics a test has not set
        // read as zero.
        context.stat = [this](const char* key) { return stats[key]; };
        context.playerRecord = [this] { return &record; };
        context.tutorialDue = [this] { return tutorialDue; };
        context.reportGotPrize = [this](const PrizeRecord& won) { reported.push_back(won.prize.itemId); };
        return context;
    }

    // Leaves out Init. The null check is an EXPECT because the fatal ASSERT form cannot be used in
    // a function that returns a value.
    std::unique_ptr<PrizeManager> Make(const char* settings = SETTINGS)
    {
        auto manager = PrizeManager::FromJson(settings, Context());
        EXPECT_NE(manager, nullptr);
        return manager;
    }

    std::unique_ptr<PrizeManager> Started()
    {
        auto manager = Make();
        manager->Init();
        return manager;
    }

    // The list is dereferenced unchecked, so it must exist for the type asked for.
    static std::vector<std::string> Ids(const PrizeManager& manager, Bird type = Bird::HEAD)
    {
        std::vector<std::string> ids;
        for (const PrizeHandle& record : *manager.GetCurrentPrizes(type)) ids.push_back(record->prize.itemId);
        return ids;
    }

    int HeadsIn(const PrizeManager& manager) const
    {
        int heads = 0;
        for (const PrizeHandle& record : *manager.GetCurrentPrizes(Bird::HEAD)) {
            // Records carry only an id, so the class has to come from the catalogue. An id not
            // found there counts as no head.
            const CatalogItemDefinition* item = record->GetCatalogItem(*inventory);
            heads += item && item->ItemClass == "head";
        }
        return heads;
    }

    std::int64_t Millis(const DateTime& time) const { return LGF::ExtensionsTime::ToJsMillis(time); }

    progress_tests::HostFixture host;
    platform::LogCapture log;
    std::unique_ptr<InventoryBopple> inventory;
    // Fixed local time, so daily steps can be worked out by hand and do not depend on when the
    // tests run.
    DateTime now{2026, 3, 14, 13, 30, 0, 0, DateTimeKind::Local};
    float prizeHours = 24.0f;
    float coinHours = 8.0f;
    float modifier = 1.0f;
    std::map<std::string, float> stats;
    PlayerProgress record;
    bool tutorialDue = false;
    std::vector<std::string> reported;
};

TEST_F(Prizes, AFirstStartListsTheKnownStartingPrizesAcknowledged)
{
    // Set before the start because Init already works out the first countdown: 45 seconds times 2
    // gives the 90 checked below.
    modifier = 2.0f;
    auto manager = Started();
    // Seven known ids are taken in order. "nobody" is passed over without using up a place, so
    // head3 still gets in while head4 and head5 do not.
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"head0", "revive", "head1", "highJump", "head2", "bigger", "head3"}));
    for (const PrizeHandle& prize : *manager->GetCurrentPrizes(Bird::HEAD)) {
        EXPECT_EQ(prize->prize.amount, 3);
        // Starting prizes arrive already acknowledged, so the count of unacknowledged ones below
        // is 0.
        EXPECT_EQ(prize->state, PrizeRecord::State::NORMAL);
    }
    const PrizeStateData& state = manager->State();
    EXPECT_EQ(state.lastNewPrizesTime, Millis(now));
    EXPECT_EQ(manager->SecondsUntilNextPrize(), 90);
    EXPECT_EQ(manager->GetNumUnacknowlegedEggs(), 0);
}

constexpr std::int32_t REFILL_SEED = 7;

TEST_F(Prizes, RefillsStayOnTheirDailyGrid)
{
    auto manager = Started();
    const DateTime tenOClock(2026, 3, 12, 10, 0, 0, 0, DateTimeKind::Local);
    // 51.5 hours lie between this and now, which is two whole 24-hour steps. The stored time moves
    // to the 14th at 10:00, not to 13:30, and the next refill is 20.5 hours away. Storing the
    // current time would push the hour later with each late visit.
    manager->State().lastNewPrizesTime = Millis(tenOClock);
    now = DateTime(2026, 3, 14, 13, 30, 0, 0, DateTimeKind::Local);
    // The head shuffle decides whether an already listed head takes a slot: a seed of its own
    // keeps the count from depending on what ran before.
    LGF::ProcGen::RandomStateSave seeded(REFILL_SEED);
    manager->RefreshPrizes();
    seeded.RestorePrevious();
    EXPECT_EQ(manager->State().lastNewPrizesTime, Millis(DateTime(2026, 3, 14, 10, 0, 0, 0, DateTimeKind::Local)));
    EXPECT_NEAR(manager->GetSecondsTillNewPrizes(Bird::HEAD), 20.5 * 3600.0, 1.0);
    // The seven starting prizes are topped up to the full list of eight.
    EXPECT_EQ(manager->GetNumPrizes(), 8);
}

TEST_F(Prizes, AFullListWithHeadsLosesThemAndRefillsHeadsFirst)
{
    auto manager = Started();
    PrizeStateData& state = manager->State();
    state.m_prizes.clear();
    // A full list of eight with two heads in it. Without making room first, the refill would have
    // nothing to add.
    for (const char* id : {"revive", "head7", "highJump", "bigger", "head8", "revive", "highJump", "bigger"}) {
        auto prize = std::make_shared<PrizeRecord>();
        prize->prize.itemId = id;
        prize->state = PrizeRecord::State::NORMAL;
        state.m_prizes.push_back(prize);
    }
    // A wait well above zero, so that the 0 checked at the end must come from the refill itself.
    state.secondsUntilNextPrize = 500;
    // Exactly one interval after the start, which is enough for a refill to be due.
    now = now + platform::TimeSpan(1, 0, 0, 0);
    manager->RefreshPrizes();
    const auto ids = Ids(*manager);
    ASSERT_EQ(ids.size(), 8u);
    // The six powerups keep their order and move up, and the new prizes follow behind them.
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 6),
              (std::vector<std::string>{"revive", "highJump", "bigger", "revive", "highJump", "bigger"}));
    // 11 of 12 heads unowned: a quota of 3, but only the two free slots.
    EXPECT_EQ(HeadsIn(*manager), 2);
    // New heads make the machine due.
    EXPECT_EQ(manager->SecondsUntilNextPrize(), 0);
}

// Both numbers include the starting head tovrin, which the player owns from the beginning. The
// test therefore asks for one catalogue head fewer and awards one fewer: for 18 of 30 it awards
// head0 to head16.
struct QuotaCase {
    const char* name;
    int catalogueHeads;
    int owned;
    int headsAdded;
};

class HeadQuota : public Prizes, public ::testing::WithParamInterface<QuotaCase> {};

TEST_P(HeadQuota, ScalesWithTheUnownedShare)
{
    const QuotaCase& c = GetParam();
    MakeInventory(c.catalogueHeads - 1);
    for (int i = 0; i < c.owned - 1; ++i) inventory->AwardItem("head" + std::to_string(i), 1);
    auto manager = Started();
    // The starting list would take up places, so it is emptied to give the quota all eight.
    manager->State().m_prizes.clear();
    manager->AddPrizes(8, true);
    EXPECT_EQ(HeadsIn(*manager), c.headsAdded);
    EXPECT_EQ(manager->GetNumPrizes(), 8);
    manager->State().m_prizes.clear();
    // With the flag off the same call fills all the places without a single head.
    manager->AddPrizes(8, false);
    EXPECT_EQ(HeadsIn(*manager), 0);
}

INSTANTIATE_TEST_SUITE_P(Prizes, HeadQuota,
                         ::testing::Values(QuotaCase{"TwentyNineOfThirtyUnowned", 30, 1, 3},
                                           QuotaCase{"TwelveOfThirtyUnowned", 30, 18, 2},
                                           QuotaCase{"AllOwned", 12, 12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The top-up table is counted from 1, so play 1 takes its first entry and play 3 its last, with
// amount 3. At 0 and 4 plays the only random powerup prize comes, recognisable by its amount of 2.
struct FillerCase {
    const char* name;
    int plays;
    const char* id;
    int amount;
};

class Fillers : public Prizes, public ::testing::WithParamInterface<FillerCase> {};

// The top-up table holds plays 1 to its length; before the first play and past the table the
// random fillers are used.
TEST_P(Fillers, FollowThePlaysMade)
{
    auto manager = Started();
    manager->State().m_prizes.clear();
    stats[PrizeManager::STAT_PRIZE_MACHINE_PLAYS] = static_cast<float>(GetParam().plays);
    manager->AddPrizes(1, false);
    ASSERT_EQ(manager->GetNumPrizes(), 1);
    const PrizeHandle& filler = manager->GetCurrentPrizes(Bird::HEAD)->front();
    EXPECT_EQ(filler->prize.itemId, GetParam().id);
    EXPECT_EQ(filler->prize.amount, GetParam().amount);
    // Added prizes wait to be noticed by the player, unlike the starting ones.
    EXPECT_EQ(filler->state, PrizeRecord::State::UNACKED);
}

INSTANTIATE_TEST_SUITE_P(Prizes, Fillers,
                         ::testing::Values(FillerCase{"BeforeAnyPlay", 0, "bigger", 2}, FillerCase{"FirstPlay", 1, "revive", 3},
                                           FillerCase{"LastOfTheTable", 3, "bigger", 3},
                                           FillerCase{"PastTheTable", 4, "bigger", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prizes, NoRandomFillersIsBrokenConfiguration)
{
    // The settings parse and Init passes even with nothing to hand out. Only filling a list finds
    // no candidate and throws.
    auto manager = Make(R"({"m_initialPrizes": [], "m_coinPrizeDefinitions": []})");
    manager->Init();
    EXPECT_THROW(manager->AddPrizes(8, false), std::runtime_error);
    EXPECT_THROW(manager->RefreshCoinPrizes(), std::runtime_error);
}

TEST_F(Prizes, AClockMovedFarBackResetsTheGridWithItsLine)
{
    auto manager = Started();
    const std::int64_t last = manager->State().lastNewPrizesTime;
    // Five days back puts the next refill six days ahead, far more than one interval. Waiting that
    // out would leave the player without new prizes, so the stored time is set to the present
    // clock, which is the old value minus five days.
    now = now + platform::TimeSpan(-5, 0, 0, 0);
    manager->RefreshPrizes();
    EXPECT_TRUE(log.Contains("Prizes: Next Prize time was over 24h. Resetting time"));
    EXPECT_EQ(manager->State().lastNewPrizesTime, last - 5 * 24 * HOUR);
    EXPECT_NEAR(manager->GetSecondsTillNewPrizes(Bird::HEAD), 24 * 3600.0, 1.0);
}

TEST_F(Prizes, AppearingSoonLooksAtBothWaits)
{
    auto manager = Started();
    // Coins come 8 hours after their last time, so a last time of now minus 8 hours plus some
    // seconds leaves just those seconds to wait.
    auto coinWait = [&](int seconds) {
        manager->State().lastNewCoinPrizesTime = Millis(now) - 8 * HOUR + seconds * 1000LL;
    };
    manager->State().secondsUntilNextPrize = 100;
    coinWait(250);
    // Both waits are short enough, and the head machine's is the shorter one.
    EXPECT_EQ(manager->GetPrizeBirdAppearingSoon(), Bird::HEAD);
    manager->State().secondsUntilNextPrize = 400;
    coinWait(400);
    // At 400 seconds neither is soon, and TOTAL stands for no machine.
    EXPECT_EQ(manager->GetPrizeBirdAppearingSoon(), Bird::TOTAL);
    manager->State().secondsUntilNextPrize = 200;
    coinWait(200);
    // With equal waits the coin machine goes first.
    EXPECT_EQ(manager->GetPrizeBirdAppearingSoon(), Bird::COIN);
}

TEST_F(Prizes, WhichMachineComes)
{
    auto manager = Started();
    // The first play needs one run, the first entry of the minimum-runs table, and the countdown
    // has to be at zero as well.
    stats["totalRuns"] = 1.0f;
    manager->State().secondsUntilNextPrize = 0;
    EXPECT_EQ(manager->IsTimeForBird(), Bird::HEAD);
    // A powerup with a use left holds every machine back until it is spent.
    inventory->AwardItem("revive", 1);
    EXPECT_EQ(manager->IsTimeForBird(), std::nullopt);
    inventory->ConsumeItem("revive", 1);
    // A due tutorial blocks the machines even though the other conditions hold.
    tutorialDue = true;
    EXPECT_EQ(manager->IsTimeForBird(), std::nullopt);
    tutorialDue = false;
    // The second play needs two runs.
    stats[PrizeManager::STAT_PRIZE_MACHINE_PLAYS] = 1.0f;
    EXPECT_EQ(manager->IsTimeForBird(), std::nullopt);
    stats["totalRuns"] = 2.0f;
    EXPECT_EQ(manager->IsTimeForBird(), Bird::HEAD);
    // The coin machine comes after two head plays and three runs since the last prize, and wins the tie.
    stats[PrizeManager::STAT_PRIZE_MACHINE_PLAYS] = 2.0f;
    // One run short of the three the coin machine wants, so the head machine comes instead.
    record.runsSincePrize = 2;
    stats["totalRuns"] = 5.0f;
    EXPECT_EQ(manager->IsTimeForBird(), Bird::HEAD);
    record.runsSincePrize = 3;
    EXPECT_EQ(manager->IsTimeForBird(), Bird::COIN);
    // Starts the coin machine's wait, which takes it out of the choice although its run count is
    // still met.
    manager->SetNextPrizeTimer(Bird::COIN);
    EXPECT_EQ(manager->IsTimeForBird(), Bird::HEAD);
    // A single remaining second is enough to hold the head machine back.
    manager->State().secondsUntilNextPrize = 1;
    EXPECT_EQ(manager->IsTimeForBird(), std::nullopt);
}

TEST_F(Prizes, CountdownAfterTheTableIsRandomInItsRange)
{
    auto manager = Started();
    // Seven plays lie beyond the table of three waits, so the random range applies.
    stats[PrizeManager::STAT_PRIZE_MACHINE_PLAYS] = 7.0f;
    // One draw could fall inside the range by luck, so it is repeated. The upper limit itself is
    // excluded.
    for (int i = 0; i < 50; ++i) {
        manager->SetNextPrizeTime(false);
        EXPECT_GE(manager->SecondsUntilNextPrize(), 240);
        EXPECT_LT(manager->SecondsUntilNextPrize(), 480);
        // After a skip the wait is drawn from the lower half of the range only, from 240 up to
        // 360, the middle between 240 and 480.
        manager->OnSkipPrizes();
        EXPECT_GE(manager->SecondsUntilNextPrize(), 240);
        EXPECT_LT(manager->SecondsUntilNextPrize(), 360);
    }
    stats[PrizeManager::STAT_PRIZE_MACHINE_PLAYS] = 1.0f;
    // Within the table a skip is not random: one play gives the second entry, 90.
    manager->OnSkipPrizes();
    EXPECT_EQ(manager->SecondsUntilNextPrize(), 90);
    // Each call takes one second off the countdown.
    manager->UpdateTimer();
    EXPECT_EQ(manager->SecondsUntilNextPrize(), 89);
}

// The two remote values as received, then the interval and the first countdown they must lead to.
struct TuningCase {
    const char* name;
    float prizeHours;
    float modifier;
    float usedHours;
    int countdown;
};

class Tuning : public Prizes, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(Tuning, UnusableRemoteValuesFallBack)
{
    prizeHours = GetParam().prizeHours;
    modifier = GetParam().modifier;
    auto manager = Started();
    EXPECT_FLOAT_EQ(manager->GetPrizeInterval(Bird::HEAD), GetParam().usedHours);
    EXPECT_EQ(manager->SecondsUntilNextPrize(), GetParam().countdown);
    // TOTAL is no machine, so it has no interval to fall back on and throws.
    EXPECT_THROW(manager->GetPrizeInterval(Bird::TOTAL), std::runtime_error);
}

// 45 seconds times 1.5 is 67.5 and is cut to 67. Hours that are zero, infinite or not a number
// become 24, but 10000 is only limited to 8760, the hours of 365 days. A negative or NaN modifier
// leaves the 45 unchanged, and 1e30 would not fit an int, so the countdown stops at the largest
// one.
INSTANTIATE_TEST_SUITE_P(
    Prizes, Tuning,
    ::testing::Values(TuningCase{"Plain", 12.0f, 1.5f, 12.0f, 67}, TuningCase{"NaNHours", std::nanf(""), 1.0f, 24.0f, 45},
                      TuningCase{"ZeroHours", 0.0f, 1.0f, 24.0f, 45},
                      TuningCase{"InfiniteHours", std::numeric_limits<float>::infinity(), 1.0f, 24.0f, 45},
                      TuningCase{"AboveAYear", 10000.0f, 1.0f, 8760.0f, 45},
                      TuningCase{"NaNModifier", 24.0f, std::nanf(""), 24.0f, 45},
                      TuningCase{"NegativeModifier", 24.0f, -3.0f, 24.0f, 45},
                      TuningCase{"HugeModifier", 24.0f, 1e30f, 24.0f, std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prizes, AnUnusableIntervalIsLoggedOnce)
{
    prizeHours = -1.0f;
    auto manager = Started();
    // The value is read again and again while the game runs, so repeated calls must not fill the
    // log with the same line.
    manager->GetPrizeInterval(Bird::HEAD);
    manager->GetPrizeInterval(Bird::HEAD);
    EXPECT_EQ(log.Count("Prizes: unusable newPrizeIntervalHours, using its default"), 1u);
}

TEST_F(Prizes, MilestonesComeEveryTwenty)
{
    EXPECT_EQ(PrizeManager::GetNextMileStoneGlobal(0, PrizeManager::MileStoneType::GLOBAL), 20);
    EXPECT_EQ(PrizeManager::GetNextMileStoneGlobal(39, PrizeManager::MileStoneType::HEAD), 40);
    // A score that sits exactly on a milestone gets the following one, so a milestone just reached
    // is not offered again.
    EXPECT_EQ(PrizeManager::GetNextMileStoneGlobal(40, PrizeManager::MileStoneType::GLOBAL), 60);
}

TEST_F(Prizes, CoinPrizesComeInTurnAndWrap)
{
    auto manager = Started();
    // The counter picks the definition and then goes up by one. Starting at -1 it wraps to the
    // last entry, coins25, then 0 and 1 give coins25 and coins50. Eight prizes use -1 to 6 and
    // leave the counter at 7.
    manager->State().coinPrizesAdded = -1;
    manager->RefreshCoinPrizes();
    EXPECT_EQ(Ids(*manager, Bird::COIN), (std::vector<std::string>{"coins25", "coins25", "coins50", "coins25", "coins25",
                                                                    "coins50", "coins25", "coins25"}));
    EXPECT_EQ(manager->State().coinPrizesAdded, 7);
    manager->State().coinPrizesAdded = std::numeric_limits<int>::max();
    // Taking one prize out frees a place, so that the next refresh really has to count on from the
    // largest int. The counter must wrap and not turn negative.
    manager->WinPrize(Bird::COIN, manager->GetCurrentPrizes(Bird::COIN)->front());
    manager->RefreshCoinPrizes();
    EXPECT_GE(manager->State().coinPrizesAdded, 0);
}

TEST_F(Prizes, WinningTakesThatRecordAndRestartsTheRunsForAHead)
{
    auto manager = Started();
    record.runsSincePrize = 4;
    // Copies the handle, so the record stays alive after the list has let it go. Index 2 is head1.
    const PrizeHandle won = (*manager->GetCurrentPrizes(Bird::HEAD))[2];
    // The last argument of WinPrize below is false, which leaves the store alone, and the sentinel
    // would reveal a write. The win reaches the store with the later Save.
    host.Store().SetString("Prizes", "sentinel");
    manager->WinPrize(Bird::HEAD, won, false);
    EXPECT_EQ(record.RunsSincePrize(), 0);
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"head0", "revive", "highJump", "head2", "bigger", "head3"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"head1"}));
    EXPECT_EQ(host.Store().GetString("Prizes", ""), "sentinel");
    manager->Save();
    EXPECT_EQ(host.Store().GetString("Prizes", "").find("head1"), std::string::npos);
}

TEST_F(Prizes, TheStateRoundTripsWithItsKeysInOrder)
{
    {
        auto manager = Started();
        manager->RefreshCoinPrizes();
        // Stored along with the lists, so the cost is still 0 after reloading and returns to 100
        // once the free play is used.
        manager->State().freePlays = 1;
        manager->Save();
    }
    const std::string text = host.Store().GetString("Prizes", "");
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(text.rfind(R"({"secondsUntilNextPrize":45,"currentPrizes":[{"prize":{"itemId":"head0","amount":3},"state":1})", 0), 0u)
        << text;
    EXPECT_LT(text.find("\"currentCoinPrizes\""), text.find("\"daysPlayed\":-1"));
    auto again = Started();
    EXPECT_EQ(Ids(*again).size(), 7u);
    EXPECT_EQ(Ids(*again, Bird::COIN).size(), 8u);
    EXPECT_EQ(again->CostToPlay(), 0);
    again->ConsumeFreePlay();
    EXPECT_EQ(again->CostToPlay(), 100);
}

TEST_F(Prizes, UnknownHeadListIdsAreDroppedAtStart)
{
    // Seven saved prizes, of which "ghost" is not in the catalogue. The last refill was an hour
    // ago, so none is due at the start and the six that remain are not topped up again. State 0
    // marks an unacknowledged prize; ghost had it too but no longer counts, which leaves head4
    // alone.
    host.Store().SetString("Prizes", R"({"secondsUntilNextPrize":5,"currentPrizes":[{"prize":{"itemId":"ghost","amount":1},"state":0},)"
                                     R"({"prize":{"itemId":"head4","amount":1},"state":0},{"prize":{"itemId":"revive","amount":2},"state":1},)"
                                     R"({"prize":{"itemId":"revive","amount":2},"state":1},{"prize":{"itemId":"revive","amount":2},"state":1},)"
                                     R"({"prize":{"itemId":"revive","amount":2},"state":1},{"prize":{"itemId":"revive","amount":2},"state":1}],)"
                                     R"("lastNewPrizesTime":)" + std::to_string(Millis(now) - HOUR) + "}");
    auto manager = Started();
    EXPECT_EQ(manager->GetNumPrizes(), 6);
    EXPECT_EQ(Ids(*manager).front(), "head4");
    EXPECT_EQ(manager->GetNumUnacknowlegedEggs(), 1);
}

TEST_F(Prizes, NotificationsWaitForTheirListAndTheTutorial)
{
    auto manager = Started();
    auto items = manager->NewItemsNotification();
    ASSERT_TRUE(items);
    EXPECT_NEAR(items->timeTillFire.count(), 24 * 3600.0, 1.0);
    // The coin timer has not been started yet, so there is no time to announce. Setting it gives
    // the full 8 hours.
    EXPECT_FALSE(manager->NewCoinsNotification());
    manager->SetNextPrizeTimer(Bird::COIN);
    auto coins = manager->NewCoinsNotification();
    ASSERT_TRUE(coins);
    EXPECT_NEAR(coins->timeTillFire.count(), 8 * 3600.0, 1.0);
    // While the tutorial is due both notifications are held back, although their times are known.
    tutorialDue = true;
    EXPECT_FALSE(manager->NewItemsNotification());
    EXPECT_FALSE(manager->NewCoinsNotification());
}

} // namespace
