/*
 * Pins down the saved form of the inventory by comparing it with text written by hand, in both
 * directions. Stored text becomes owned items, the JSON text in an item's customData becomes a
 * typed record, and saving turns both back into text. The currency travels beside the items under
 * its own "SO" key. Further tests cover custom data that cannot be parsed, and catalogue items
 * that are read or written without any inventory.
 */
#include "InventoryTestCatalog.h"
#include "../support/StoreHost.h"

#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using progress_tests::HostFixture;
using progress_tests::MakeTestInventory;

// The item is dereferenced unchecked, so the id must be owned. The record itself may be null,
// which is why callers test the result. Changes made through the pointer reach the store at the
// next save.
InventoryOwnedCustomData::Head* HeadRecord(InventoryBopple& inventory, const char* id)
{
    return InventoryOwnedCustomData::GetCustomData<InventoryOwnedCustomData::Head>(*inventory.GetOwnedItemById(id));
}

// Written by hand: the head's record is JSON text inside a JSON string; a powerup has none.
constexpr const char* GOLDEN_INVENTORY =
    R"({"Items":[{"Id":"tovrin","ItemClass":"head","RemainingUses":1,"ackLevel":0,)"
    R"("customData":"{\"best\":18,\"total\":30,\"lastMilestone\":20}"},)"
    R"({"Id":"revive","ItemClass":"powerup","RemainingUses":3,"ackLevel":0,"customData":""}]})";

TEST(SavedInventory, WritesTheGoldenText)
{
    HostFixture host;
    auto inventory = MakeTestInventory();
    inventory->AwardItem("revive", 3);
    auto* head = HeadRecord(*inventory, "tovrin");
    ASSERT_NE(head, nullptr);
    // The two scores give best 18 and total 18 + 12 = 30; the lower second score adds to the total
    // but leaves the best alone.
    head->UpdateScore(18);
    head->UpdateScore(12);
    head->AwardMilestone(20);
    inventory->Save();
    // The comparison is exact, so a change in key order, spacing or escaping fails here even if
    // the text still parses to the same values.
    EXPECT_EQ(host.Store().GetString("inventory", ""), GOLDEN_INVENTORY);
    EXPECT_EQ(host.Store().GetString("SO", ""), R"({"serverBal":200,"localBal":0,"syncBal":0})");
    // The saved form is only filled for the write.
    EXPECT_TRUE(inventory->GetOwnedItems().Items.empty());
}

TEST(SavedInventory, ReadsTheGoldenTextBack)
{
    HostFixture host;
    host.Store().SetString("inventory", GOLDEN_INVENTORY);
    // The local part is negative on purpose: 200 - 85 gives the 115 read below, and the split
    // itself has to survive the save.
    host.Store().SetString("SO", R"({"serverBal":200,"localBal":-85,"syncBal":0})");
    auto inventory = MakeTestInventory();
    const auto* head = HeadRecord(*inventory, "tovrin");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->BestScore(), 18);
    EXPECT_EQ(head->Total(), 30);
    EXPECT_EQ(head->LastMilestone(), 20);
    EXPECT_EQ(inventory->GetOwnedItemById("revive")->RemainingUses, 3);
    EXPECT_EQ(inventory->GetCurrency("SO"), 115);
    // Nothing changed since the load, so saving must reproduce both texts exactly.
    inventory->Save();
    EXPECT_EQ(host.Store().GetString("inventory", ""), GOLDEN_INVENTORY);
    EXPECT_EQ(host.Store().GetString("SO", ""), R"({"serverBal":200,"localBal":-85,"syncBal":0})");
}

TEST(SavedInventory, RoundTripsEveryField)
{
    HostFixture host;
    {
        // The first inventory lives in its own block and is gone before the second is built, so
        // what the second one knows can only have come through the store.
        auto inventory = MakeTestInventory();
        inventory->AwardItem("odela", 1);
        inventory->AwardItem("highJump", 4);
        inventory->GetOwnedItemById("odela")->Acknowledge(OwnedItem::AcknowledgeLevel::SEEN);
        HeadRecord(*inventory, "odela")->UpdateScore(44);
        inventory->AddCurrency(9);
        inventory->Save();
    }
    auto inventory = MakeTestInventory();
    // The starting head tovrin is the third item beside the two awarded ones.
    EXPECT_EQ(inventory->GetOwnedItems().All().size(), 3u);
    EXPECT_EQ(inventory->GetOwnedItemById("odela")->ackLevel, OwnedItem::AcknowledgeLevel::SEEN);
    EXPECT_EQ(HeadRecord(*inventory, "odela")->BestScore(), 44);
    EXPECT_EQ(inventory->GetOwnedItemById("highJump")->RemainingUses, 4);
    EXPECT_EQ(inventory->GetCurrency("SO"), 209);
}

// An unreadable head record is written back as it was until the head plays again.
TEST(SavedInventory, BrokenCustomDataSurvivesUntilItsRecordChanges)
{
    HostFixture host;
    platform::LogCapture log;
    // The outer record is valid JSON; only the text inside customData is broken. The item
    // therefore loads and just its record is replaced by a fresh one.
    host.Store().SetString("inventory",
                           R"({"Items":[{"Id":"tovrin","ItemClass":"head","RemainingUses":1,"ackLevel":0,"customData":"{best"}]})");
    auto inventory = MakeTestInventory();
    EXPECT_TRUE(log.Contains("Inventory: custom data of owned item tovrin is unreadable, using a fresh record"));
    auto* head = HeadRecord(*inventory, "tovrin");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->BestScore(), 0);
    // A fresh record written here would destroy the old text although nothing was played, so the
    // original must come back out unchanged.
    inventory->SaveItems();
    EXPECT_NE(host.Store().GetString("inventory", "").find(R"("customData":"{best")"), std::string::npos);
    head->UpdateScore(5);
    inventory->SaveItems();
    // The quotes are searched for with their backslashes, because the record is JSON text inside a
    // JSON string.
    EXPECT_NE(host.Store().GetString("inventory", "").find(R"(\"best\":5)"), std::string::npos);
}

TEST(SavedInventory, BrokenCatalogueCustomDataGivesAFreshRecordWithALine)
{
    HostFixture host;
    platform::LogCapture log;
    auto inventory = MakeTestInventory();
    // The broken text belongs to the test catalogue's quillan entry, so no seeding is needed to
    // provoke this line.
    EXPECT_TRUE(log.Contains("Inventory: custom data of quillan is unreadable, using a fresh record"));
    const auto* head = InventoryCatalogCustomData::GetCustomData<InventoryCatalogCustomData::Head>(
        *inventory->GetCatalogItemById("quillan"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->cardNumber, 0);
}

TEST(SavedInventory, AGiftArrivesAsACatalogueItem)
{
    auto gift = CatalogItemDefinition::FromJson(
        R"({"Id":"gift","ItemClass":"bundle","CatalogItemBundleInfo":{"BundledCurrencyAmounts":[{"code":"SO","amount":25}]}})");
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->IsValidBundle());
    EXPECT_EQ(gift->CatalogItemBundleInfo.GetBundledCurrency("SO"), 25);
    // A currency that the bundle does not list counts as 0 and is no error.
    EXPECT_EQ(gift->CatalogItemBundleInfo.GetBundledCurrency("GEM"), 0);
    // An array is valid JSON but not an item, so the result is empty. An object without bundle
    // contents does parse, and fails only the bundle check.
    EXPECT_FALSE(CatalogItemDefinition::FromJson("[]"));
    auto empty = CatalogItemDefinition::FromJson(R"({"Id":"nothing","ItemClass":"bundle"})");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->IsValidBundle());
}

TEST(SavedInventory, ACatalogueItemWrittenByTheEditorCarriesItsRecord)
{
    auto head = CatalogItemDefinition::FromJson(R"({"Id":"odela","ItemClass":"head"})");
    ASSERT_TRUE(head);
    head->PrepareForWrite();
    // With no custom data given, the head is written with all its record's fields at their
    // defaults. A bundle has no such record, so its text stays empty.
    EXPECT_EQ(head->CustomData, R"({"dist":0,"set":"","wiki":"","cardNumber":0,"born":0,"died":0})");
    auto bundle = CatalogItemDefinition::FromJson(R"({"Id":"b","ItemClass":"bundle"})");
    bundle->PrepareForWrite();
    EXPECT_EQ(bundle->CustomData, "");
}

} // namespace
