/*
 * Checks what an inventory holds after it has been read from stored JSON and linked to its
 * catalogue, and which catalogues Init accepts. The load tests first write a record under the
 * "inventory" key and only then build the inventory, since building it is what reads the store.
 * Results are compared as id lists, so order counts as well as content, and logged lines show why
 * an item went away. The catalogue tests pass their own JSON, calling FromJson and Init separately
 * where Init is expected to throw.
 */
#include "InventoryTestCatalog.h"
#include "../support/StoreHost.h"

#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using progress_tests::HostFixture;
using progress_tests::MakeTestInventory;

// The text is joined without escaping, so ids and classes must be free of quotes and backslashes.
std::string Owned(const std::string& id, const std::string& itemClass, int uses = 1)
{
    return R"({"Id":")" + id + R"(","ItemClass":")" + itemClass + R"(","RemainingUses":)" + std::to_string(uses) +
           R"(,"ackLevel":0,"customData":""})";
}

// Keeps the order of the list, which the tests rely on, and expects no null entries.
std::vector<std::string> Ids(const std::vector<std::unique_ptr<OwnedItem>>& items)
{
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item->Id);
    return ids;
}

std::vector<std::string> Ids(const OwnedItems::ItemList& items)
{
    std::vector<std::string> ids;
    for (const OwnedItem* item : items) ids.push_back(item->Id);
    return ids;
}

class OwnedItemsLoad : public ::testing::Test {
protected:
    // Has to run before MakeTestInventory, because a record stored later would not be seen by an
    // inventory already built. An empty list gives {"Items":[]}, as the comma is put only before
    // the second and later items.
    void Seed(const std::vector<std::string>& items)
    {
        std::string text = R"({"Items":[)";
        for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
        host.Store().SetString("inventory", text + "]}");
    }

    // MakeTestInventory is given no host, yet it finds what was seeded here, so the host must
    // exist before an inventory is built. Members are destroyed in reverse order, so the log
    // capture ends while the host is still there.
    HostFixture host;
    platform::LogCapture log;
};

TEST_F(OwnedItemsLoad, KeepsTheLastOfDuplicatedIds)
{
    // Keeping the last copy also decides the position: tovrin, odela, tovrin becomes odela,
    // tovrin. Keeping the first copy would give the opposite order.
    Seed({Owned("tovrin", "head"), Owned("odela", "head"), Owned("tovrin", "head")});
    auto inventory = MakeTestInventory();
    EXPECT_EQ(Ids(inventory->GetOwnedItems().All()), (std::vector<std::string>{"odela", "tovrin"}));
    EXPECT_EQ(log.Count("Owned Item tovrin has duplicates somehow! Removing."), 1u);
}

// The walk from the end reverses each class list: after a restart the other powerup comes first.
TEST_F(OwnedItemsLoad, ClassListsReverseTheSavedOrder)
{
    Seed({Owned("tovrin", "head"), Owned("revive", "powerup", 2), Owned("highJump", "powerup", 1)});
    auto inventory = MakeTestInventory();
    EXPECT_EQ(Ids(inventory->GetOwnedItemsByClass("powerup")), (std::vector<std::string>{"highJump", "revive"}));
    // The active powerup is the one at the front of the class list, although it was saved last.
    EXPECT_EQ(inventory->GetActivePowerup()->Id, "highJump");
    EXPECT_EQ(Ids(inventory->GetOwnedItems().All()), (std::vector<std::string>{"tovrin", "revive", "highJump"}));
}

TEST_F(OwnedItemsLoad, DropsIdsTheCatalogueLacksOrExcludes)
{
    // An id the catalogue does not know and one it excludes end alike: the item is dropped and the
    // same log line names it.
    Seed({Owned("tovrin", "head"), Owned("stranger", "head"), Owned("hidden", "head")});
    auto inventory = MakeTestInventory();
    EXPECT_EQ(Ids(inventory->GetOwnedItems().All()), (std::vector<std::string>{"tovrin"}));
    EXPECT_TRUE(log.Contains("Owned Item stranger not found in catalog"));
    EXPECT_TRUE(log.Contains("Owned Item hidden not found in catalog"));
    EXPECT_EQ(inventory->GetOwnedItemById("stranger"), nullptr);
}

// A saved class that disagrees with the catalogue is corrected at linking.
TEST_F(OwnedItemsLoad, TakesTheClassFromTheCatalogue)
{
    Seed({Owned("tovrin", "head"), Owned("revive", "head", 4)});
    auto inventory = MakeTestInventory();
    EXPECT_EQ(inventory->GetOwnedItemById("revive")->ItemClass, "powerup");
    // Both class lists are checked, because an item filed under its saved class before the
    // correction would still show up among the heads.
    EXPECT_EQ(Ids(inventory->GetOwnedItemsByClass("head")), (std::vector<std::string>{"tovrin"}));
    EXPECT_EQ(Ids(inventory->GetOwnedItemsByClass("powerup")), (std::vector<std::string>{"revive"}));
}

TEST_F(OwnedItemsLoad, AnUnreadableRecordStartsAgainWithTheStartingHead)
{
    // The array breaks off in the middle, so the whole record fails to parse and no single item
    // can be rescued from it.
    host.Store().SetString("inventory", "{\"Items\": [oops");
    auto inventory = MakeTestInventory();
    EXPECT_EQ(Ids(inventory->GetOwnedItems().All()), (std::vector<std::string>{"tovrin"}));
    // Save overwrites the stored record, so the unreadable text has to survive under its own key.
    inventory->Save();
    EXPECT_EQ(host.Store().GetString("inventory.unreadable", ""), "{\"Items\": [oops");
}

TEST(CatalogueInit, ADuplicateIdIsBrokenConfiguration)
{
    HostFixture host;
    auto inventory = InventoryBopple::FromJson(R"({"m_catalog": {"Catalog": [
        {"Id": "tovrin", "ItemClass": "head"}, {"Id": "tovrin", "ItemClass": "powerup"}]}})");
    // Parsing succeeds here; the duplicate is rejected only by Init, and the differing classes do
    // not make the two entries distinct.
    ASSERT_NE(inventory, nullptr);
    EXPECT_THROW(inventory->Init(), std::runtime_error);
}

TEST(CatalogueInit, ACatalogueWithoutHeadsIsBrokenConfiguration)
{
    HostFixture host;
    auto inventory = InventoryBopple::FromJson(R"({"m_catalog": {"Catalog": [{"Id": "revive", "ItemClass": "powerup"}]}})");
    ASSERT_NE(inventory, nullptr);
    EXPECT_THROW(inventory->Init(), std::runtime_error);
}

TEST(CatalogueInit, WithoutTheStartingHeadARandomHeadIsGiven)
{
    HostFixture host;
    auto inventory = MakeTestInventory(R"({"m_catalog": {"Catalog": [
        {"Id": "odela", "ItemClass": "head"}, {"Id": "quillan", "ItemClass": "head"}]}})");
    // Exactly one head is given, not the whole class. The choice is random, so either id has to
    // pass.
    ASSERT_EQ(inventory->GetOwnedItemsByClass("head").size(), 1u);
    const std::string& given = inventory->GetOwnedItemsByClass("head").front()->Id;
    EXPECT_TRUE(given == "odela" || given == "quillan") << given;
}

TEST(CatalogueInit, ExcludedEntriesStayOutOfEveryQuery)
{
    HostFixture host;
    auto inventory = MakeTestInventory();
    EXPECT_EQ(inventory->GetCatalogItemById("hidden"), nullptr);
    // Three heads are visible and tovrin is already owned, which leaves the two unowned ones
    // below.
    EXPECT_EQ(inventory->GetCatalogItemsByClass("head")->size(), 3u);
    const auto unowned = inventory->GetUnownedItems("head");
    ASSERT_EQ(unowned.size(), 2u);
    EXPECT_EQ(unowned[0]->Id, "odela");
    EXPECT_EQ(unowned[1]->Id, "quillan");
    EXPECT_EQ(inventory->GetNumHeadsToUnlock(), 2);
    // An unknown class gives a null pointer, not an empty list, so callers have to test before
    // they read the size.
    EXPECT_EQ(inventory->GetCatalogItemsByClass("crown"), nullptr);
    EXPECT_EQ(inventory->GetCatalogItemById(""), nullptr);
}

TEST(CatalogueInit, SetsAndTheirIcons)
{
    HostFixture host;
    auto inventory = MakeTestInventory();
    // The icon comes back as a pointer that is null for an unknown set, hence the check before it
    // is dereferenced.
    ASSERT_NE(inventory->GetSetIcon("thinkers"), nullptr);
    EXPECT_EQ(*inventory->GetSetIcon("thinkers"), "sprites/Sets/thinkers.svg");
    EXPECT_EQ(inventory->GetSetIcon("pirates"), nullptr);
    const auto thinkers = inventory->GetItemsBySet("head", "thinkers");
    ASSERT_EQ(thinkers.size(), 1u);
    EXPECT_EQ(thinkers[0]->Id, "odela");
}

} // namespace
