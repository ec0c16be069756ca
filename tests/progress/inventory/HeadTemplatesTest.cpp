#include "../support/GameRun.h"

#include "gameplay/root/Game.h"
#include "platform/log/LogCapture.h"
#include "progress/inventory/InventoryBopple.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

// Each head plays as its own character: its template loads under the name the game makes
// from its id.
TEST(HeadTemplates, EveryCatalogueHeadHasACharacter)
{
    testing_support::TempDir data;
    progress_tests::GameRun run(data.Path());
    ASSERT_TRUE(run.Start());
    platform::LogCapture log;
    const auto* heads = Game::Inventory()->GetCatalogItemsByClass(InventoryBopple::ITEM_CLASS_HEAD);
    ASSERT_NE(heads, nullptr);
    for (const CatalogItemDefinition* head : *heads) EXPECT_NE(Game::LoadPlayerTemplateObject(head->Id), nullptr) << head->Id;
    EXPECT_FALSE(log.Contains("No character template")) << "a head lacks its template";
    EXPECT_FALSE(log.Contains("Resource:")) << "a head's art is missing";
}

} // namespace
