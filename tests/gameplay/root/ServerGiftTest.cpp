#include "GameWorld.h"

#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/video/Renderer.h"
#include "progress/inventory/InventoryBopple.h"
#include "services/server/LarkspireCentralClient.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

// A gift as the game server would deliver it, in a fetch answer that is not fresh (so the
// clock is left alone).
std::string GiftAnswer()
{
    const std::string gift = R"({"Id":"welcome","ItemClass":"bundle","CatalogItemBundleInfo":{"BundledItems":["revive","ysolde"],)"
                             R"("BundledItemAmounts":[2,1],"BundledCurrencyAmounts":[{"code":"SO","amount":25}]}})";
    nlohmann::json answer;
    answer["items"] = nlohmann::json::array({{{"dataType", "gifts"}, {"data", gift}}});
    answer["serverTime"] = 0;
    return answer.dump();
}

// The live game gives a server gift to its inventory and tells the player in an OK dialog.
TEST(ServerGift, TheGameAwardsAGiftAndShowsItsDialog)
{
    game_tests::GameWorld world{game_tests::SeedAnsweredConsent}; // no consent question at home
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    ASSERT_TRUE(Game::StateHome().ReadyToStart());

    LarkspireCentralClient* client = Game::LarkspireCentral();
    ASSERT_NE(client, nullptr);
    InventoryBopple* inventory = Game::Inventory();
    const int coins = inventory->GetCurrency(InventoryBopple::CURRENCY_SOFT);
    ASSERT_FALSE(inventory->GetOwnedItemById("ysolde"));

    client->ApplyServerUpdate(GiftAnswer(), false);
    ASSERT_TRUE(client->PendingGift().has_value());
    client->AwardGiftIfRequired();
    world.Frames(90);

    EXPECT_FALSE(client->PendingGift().has_value());
    EXPECT_EQ(inventory->GetCurrency(InventoryBopple::CURRENCY_SOFT), coins + 25);
    EXPECT_TRUE(inventory->GetOwnedItemById("ysolde"));
    EXPECT_TRUE(Game::Ui()->DialogManager().IsDialogUp());

    const auto shot = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / "server_gift.png";
    std::filesystem::remove(shot);
    EXPECT_TRUE(world.Engine().Renderer().SaveScreenshot(shot.string()));
}

} // namespace
