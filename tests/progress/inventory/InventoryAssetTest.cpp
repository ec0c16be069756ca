/*
 * Checks the shipped catalogue against the files it depends on: photos, set icons and the
 * translated term tables. The fixture loads the inventory from the default assets and runs Init,
 * then every test walks its heads, sets, powerups or bundles. A new head therefore has to bring
 * its art, card number, years and terms in each language before these tests pass.
 */
#include "../support/StoreHost.h"

#include "platform/data/AssetPaths.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/InventoryItemExtensions.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using progress_tests::HostFixture;

// Reads every file in the i18n folder except the language list, and keeps the file name so a
// failure can say which table lacks a term. Directory order is unspecified, so callers must not
// rely on the order of the tables.
std::vector<std::pair<std::string, nlohmann::json>> TermTables()
{
    std::vector<std::pair<std::string, nlohmann::json>> tables;
    for (const auto& entry : std::filesystem::directory_iterator(platform::AssetPaths::DefaultRoot() / "i18n")) {
        if (entry.path().filename() == "languages.json") continue;
        tables.emplace_back(entry.path().filename().string(), nlohmann::json::parse(std::ifstream(entry.path())));
    }
    return tables;
}

// A missing term, a value that is not a string and an empty string all count as no text. The type
// is tested before the value is read, because get would throw on another type.
bool HasText(const nlohmann::json& table, const std::string& term)
{
    auto found = table.find(term);
    return found != table.end() && found->is_string() && !found->get<std::string>().empty();
}

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class InventoryAsset : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use inventory and
    // heads without checking them again.
    void SetUp() override
    {
        inventory = InventoryBopple::Load(platform::AssetPaths());
        ASSERT_NE(inventory, nullptr);
        inventory->Init();
        heads = inventory->GetCatalogItemsByClass(InventoryBopple::ITEM_CLASS_HEAD);
        ASSERT_NE(heads, nullptr);
    }

    HostFixture host;
    std::unique_ptr<InventoryBopple> inventory;
    // Borrowed from the inventory, so it must not be used after the inventory is gone.
    const CatalogDefinition::ItemList* heads = nullptr;
};

TEST_F(InventoryAsset, HoldsEnoughHeadsInSetsWithTheStartingHead)
{
    EXPECT_GE(heads->size(), 12u);
    EXPECT_NE(inventory->GetCatalogItemById("tovrin"), nullptr);
    // The set merges repeated ids, so its size is the number of different sets the heads belong
    // to.
    std::set<std::string> sets;
    for (const CatalogItemDefinition* head : *heads) sets.insert(InventoryItemExtensions::GetSetId(*head));
    EXPECT_GE(sets.size(), 3u);
    for (const std::string& set : sets) {
        // Stops the test when a set has no icon, since the next line dereferences the pointer.
        ASSERT_NE(inventory->GetSetIcon(set), nullptr) << set;
        EXPECT_TRUE(std::filesystem::exists(platform::AssetPaths::DefaultRoot() / *inventory->GetSetIcon(set))) << set;
    }
}

// Loading the character upper-cases the first letter and the photo title-cases the id: only
// lower-case ASCII letters name the same folder both ways.
TEST_F(InventoryAsset, EveryHeadHasASafeIdCardNumberYearsPhotoAndTerms)
{
    const auto tables = TermTables();
    // Without any table the term checks below would run zero times and pass.
    ASSERT_FALSE(tables.empty());
    std::set<int> cardNumbers;
    bool someBce = false;
    for (const CatalogItemDefinition* head : *heads) {
        SCOPED_TRACE(head->Id);
        // Tested separately because all_of is true for an empty id.
        EXPECT_FALSE(head->Id.empty());
        EXPECT_TRUE(std::all_of(head->Id.begin(), head->Id.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
        const auto* data = InventoryCatalogCustomData::GetCustomData<InventoryCatalogCustomData::Head>(*head);
        ASSERT_NE(data, nullptr);
        // The insertion reports false when the number is already there, which catches two heads
        // sharing a card number.
        EXPECT_TRUE(cardNumbers.insert(data->cardNumber).second) << "card number " << data->cardNumber;
        // Years before the common era are negative, so -356 to -323 passes the same comparison as
        // 1820 to 1889.
        EXPECT_LT(data->born, data->died);
        someBce = someBce || data->born < 0;
        EXPECT_TRUE(std::filesystem::exists(platform::AssetPaths::DefaultRoot() /
                                            InventoryItemExtensions::GetHeadPhotoName(*head)));
        for (const auto& [name, table] : tables) {
            EXPECT_TRUE(HasText(table, InventoryItemExtensions::GetHeadNameTerm(*head))) << name;
            EXPECT_TRUE(HasText(table, InventoryItemExtensions::GetHeadBioTerm(*head))) << name;
            // A set called "makers" needs both "SETS/MAKERS" and "SETS/MAKERS_PLURAL" in each
            // table.
            const std::string set = "SETS/" + Upper(data->set);
            EXPECT_TRUE(HasText(table, set)) << name << " " << set;
            EXPECT_TRUE(HasText(table, set + "_PLURAL")) << name << " " << set;
        }
    }
    EXPECT_TRUE(someBce);
}

// Goes further than the existence checks: a file can be present and still fail to load as a
// sprite.
TEST_F(InventoryAsset, EveryPhotoAndIconDraws)
{
    platform::SpriteLibrary& sprites = host.Engine().Renderer().Sprites();
    for (const CatalogItemDefinition* head : *heads) {
        auto photo = InventoryItemExtensions::LoadHeadPhoto(*head, sprites, 128);
        ASSERT_NE(photo, nullptr) << head->Id;
    }
    for (const ItemSet& set : inventory->Sets()) EXPECT_NE(sprites.Load(set.cardIcon, 64), nullptr) << set.id;
}

TEST_F(InventoryAsset, PowerupsStackAndBundlesHoldCoins)
{
    for (const char* id : {"revive", "highJump", "bigger"}) {
        const CatalogItemDefinition* powerup = inventory->GetCatalogItemById(id);
        ASSERT_NE(powerup, nullptr) << id;
        EXPECT_EQ(powerup->ItemClass, InventoryBopple::ITEM_CLASS_POWERUP);
        EXPECT_TRUE(powerup->IsStackable) << id;
    }
    const auto* bundles = inventory->GetCatalogItemsByClass(InventoryBase::ITEM_CLASS_BUNDLE);
    ASSERT_NE(bundles, nullptr);
    for (const CatalogItemDefinition* bundle : *bundles) {
        // Both ends of the range are allowed, so bundles of exactly 25 and 250 coins pass. A
        // bundle without soft currency is expected to fail the lower bound.
        const int coins = bundle->CatalogItemBundleInfo.GetBundledCurrency(InventoryBopple::CURRENCY_SOFT);
        EXPECT_GE(coins, 25) << bundle->Id;
        EXPECT_LE(coins, 250) << bundle->Id;
    }
}

// The test awards nothing itself, so the head and the coins must both come from Init. The size is
// asserted before front() is called on the list.
TEST_F(InventoryAsset, AFirstStartOwnsOnlyTheStartingHeadAnd200Coins)
{
    ASSERT_EQ(inventory->GetOwnedItems().All().size(), 1u);
    EXPECT_EQ(inventory->GetOwnedItems().All().front()->Id, "tovrin");
    EXPECT_EQ(inventory->GetCurrency("SO"), 200);
}

} // namespace
