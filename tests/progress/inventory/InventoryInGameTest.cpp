/*
 * Checks that owned items and coins survive a restart of the whole game. Each test runs a game
 * over a temporary folder, saves, ends it, and starts another over the same folder to see what it
 * loads.
 */
#include "../support/GameRun.h"

#include "core/save/GameSave.h"
#include "gameplay/root/Game.h"
#include "progress/inventory/InventoryBopple.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using progress_tests::GameRun;

// The size is asserted before front() is used, as front() on an empty list is undefined.
void ExpectOnlyTheStartingHeadAnd200Coins()
{
    InventoryBopple* inventory = Game::Inventory();
    ASSERT_NE(inventory, nullptr);
    ASSERT_EQ(inventory->GetOwnedItems().All().size(), 1u);
    EXPECT_EQ(inventory->GetOwnedItems().All().front()->Id, "tovrin");
    EXPECT_EQ(inventory->GetCurrency("SO"), 200);
}

TEST(InventoryInGame, AFirstStartOwnsTheStartingHeadAnd200CoinsAcrossRestarts)
{
    testing_support::TempDir data;
    {
        // The inner scope ends the first game before the second opens the same folder, so the
        // second sees what was saved and shares no live objects.
        GameRun run(data.Path());
        ASSERT_TRUE(run.Start());
        ExpectOnlyTheStartingHeadAnd200Coins();
        run.TheGame().SaveGame(false);
        // Compares the exact saved text, so renaming or reordering a field fails here even if
        // loading still works.
        EXPECT_EQ(LGF::GameLGF::Save()->GetStringValue("SO"), R"({"serverBal":200,"localBal":0,"syncBal":0})");
        EXPECT_EQ(LGF::GameLGF::Save()->GetStringValue("inventory"),
                  R"({"Items":[{"Id":"tovrin","ItemClass":"head","RemainingUses":1,"ackLevel":0,"customData":""}]})");
    }
    GameRun again(data.Path());
    ASSERT_TRUE(again.Start());
    ExpectOnlyTheStartingHeadAnd200Coins();
}

TEST(InventoryInGame, CoinsSpentBeforeTheSaveStaySpentAfterARestart)
{
    testing_support::TempDir data;
    {
        GameRun run(data.Path());
        ASSERT_TRUE(run.Start());
        Game::Inventory()->SpendTokens(60);
        Game::Inventory()->AwardItem("revive", 2);
        run.TheGame().SaveGame(false);
    }
    GameRun again(data.Path());
    ASSERT_TRUE(again.Start());
    // 200 - 60 leaves 140; the starting coins must not be granted again.
    EXPECT_EQ(Game::Inventory()->GetCurrency("SO"), 140);
    ASSERT_NE(Game::Inventory()->GetActivePowerup(), nullptr);
    EXPECT_EQ(Game::Inventory()->GetActivePowerup()->RemainingUses, 2);
}

} // namespace
