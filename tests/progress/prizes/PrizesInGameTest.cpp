/*
 * Starts the whole game over a temporary data folder and checks the prize data against the
 * inventory and the save. A GameRun must report a successful start before the Game accessors are
 * used. The second test starts two runs over one folder, the first destroyed before the second
 * begins, so the count it compares has to come through storage.
 */
#include "../support/GameRun.h"

#include "core/save/GameSave.h"
#include "gameplay/root/Game.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeManager.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using Bird = PrizeManager::PrizeBirdType;

TEST(PrizesInGame, EveryPrizeTheAssetNamesIsInTheCatalogue)
{
    testing_support::TempDir data;
    progress_tests::GameRun run(data.Path());
    ASSERT_TRUE(run.Start());
    PrizeManager* prizes = Game::Prizes();
    ASSERT_NE(prizes, nullptr);
    const InventoryBopple& inventory = *Game::Inventory();
    // Streaming the id names the entry that failed, and EXPECT lets the loop go on to report the
    // others.
    for (const std::string& id : prizes->m_initialPrizes) EXPECT_NE(inventory.GetCatalogItemById(id), nullptr) << id;
    for (const std::string& id : prizes->m_initialPowerupTopup) {
        // ASSERT rather than EXPECT, because the next check dereferences the item.
        ASSERT_NE(inventory.GetCatalogItemById(id), nullptr) << id;
        EXPECT_EQ(inventory.GetCatalogItemById(id)->ItemClass, InventoryBopple::ITEM_CLASS_POWERUP) << id;
    }
    for (const auto& prize : prizes->m_powerupPrizes) EXPECT_NE(inventory.GetCatalogItemById(prize.itemId), nullptr) << prize.itemId;
    ASSERT_FALSE(prizes->m_coinPrizeDefinitions.empty());
    for (const auto& prize : prizes->m_coinPrizeDefinitions) {
        ASSERT_NE(inventory.GetCatalogItemById(prize.itemId), nullptr) << prize.itemId;
        EXPECT_TRUE(inventory.GetCatalogItemById(prize.itemId)->IsBundle()) << prize.itemId;
    }
    EXPECT_GT(prizes->m_costToPlay, 0);
    EXPECT_LT(prizes->m_ongoingPrizeSecondsMin, prizes->m_ongoingPrizeSecondsMax);
}

TEST(PrizesInGame, AFirstStartFillsTheHeadMachineAndKeepsItAcrossARestart)
{
    testing_support::TempDir data;
    // Lives outside the inner block so that the first run's count is still there after that run is
    // gone.
    std::size_t listed = 0;
    {
        progress_tests::GameRun run(data.Path());
        ASSERT_TRUE(run.Start());
        listed = Game::Prizes()->GetCurrentPrizes(Bird::HEAD)->size();
        EXPECT_EQ(listed, Game::Prizes()->m_initialPrizes.size());
        // The test never saves by itself, so this text was written by the time the load finished.
        EXPECT_FALSE(LGF::GameLGF::Save()->GetStringValue("Prizes").empty());
        // The tutorial is still due: no machine and no notification.
        EXPECT_EQ(Game::Prizes()->IsTimeForBird(), std::nullopt);
        EXPECT_FALSE(Game::Prizes()->NewItemsNotification());
    }
    progress_tests::GameRun again(data.Path());
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(Game::Prizes()->GetCurrentPrizes(Bird::HEAD)->size(), listed);
}

} // namespace
