/*
 * Checks the inventory template twice: in its default form, and through two components that supply
 * their own item types. A test fills the catalogue, unlocks ids, and reads the owned entries,
 * which point back to catalogue items. The item tests cover the key and value lookup, which Init()
 * builds from two parallel lists and which has to be rebuilt after those lists change.
 */
#include "core/inventory/NewInventoryB.h"
#include "core/inventory/NewInventoryTest.h"
#include "core/inventory/NewInventoryTestB.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using LGF::NewInventoryB;
using LGF::NewInventoryTest;
using LGF::NewInventoryTestB;

using Plain = NewInventoryB<>;

// Leaves the lookup unbuilt: a test that reads values must call Init() itself.
std::unique_ptr<Plain::Item> PlainItem(const std::string& id, std::vector<std::string> keys = {},
                                       std::vector<std::string> values = {})
{
    auto item = std::make_unique<Plain::Item>();
    item->id = id;
    item->keys = std::move(keys);
    item->values = std::move(values);
    return item;
}

TEST(PlainInventory, UnlockCreatesAnEntryThenCountsUp)
{
    Plain inventory;
    inventory.catalog->items.push_back(PlainItem("hat"));
    inventory.catalog->items.push_back(PlainItem("cap"));

    inventory.UnlockItem("cap");
    ASSERT_EQ(inventory.owned->owned.size(), 1u);
    const auto& entry = *inventory.owned->owned[0];
    EXPECT_EQ(entry.id, "cap");
    EXPECT_EQ(entry.n, 1);
    // Compares addresses: the entry must lead to the catalogue's own object, not to an equal copy.
    EXPECT_EQ(entry.GetCatalogItem(), inventory.catalog->items[1].get());

    inventory.UnlockItem("cap");
    inventory.UnlockItem("hat");
    ASSERT_EQ(inventory.owned->owned.size(), 2u);
    EXPECT_EQ(inventory.owned->owned[0]->n, 2);
    EXPECT_EQ(inventory.owned->owned[1]->id, "hat");
}

TEST(PlainInventory, UnknownIdChangesNothing)
{
    Plain inventory;
    inventory.catalog->items.push_back(PlainItem("hat"));
    inventory.UnlockItem("crown");
    EXPECT_TRUE(inventory.owned->owned.empty());
}

TEST(PlainInventoryItem, KeyValueLookup)
{
    // Three values for two keys are accepted and the spare one is ignored; too few values are an
    // error. A missing key has no value at all, so it does not match even an empty string.
    auto item = PlainItem("hat", {"colour", "size"}, {"red", "L", "spare"});
    item->Init();
    EXPECT_EQ(item->GetValue("colour"), "red");
    EXPECT_EQ(item->GetValue("weight"), std::nullopt);
    EXPECT_TRUE(item->HasValue("size", "L"));
    EXPECT_FALSE(item->HasValue("size", "l"));
    EXPECT_FALSE(item->HasValue("weight", ""));
}

TEST(PlainInventoryItem, BadPairsAreErrorsAndKeepTheOldLookup)
{
    auto item = PlainItem("hat", {"colour"}, {"red"});
    item->Init();

    // A repeated key and a key without a value both throw. Init() must not touch the old lookup
    // before it has accepted the lists, or "colour" would no longer read "red" at the end.
    item->keys = {"colour", "colour"};
    item->values = {"blue", "green"};
    EXPECT_THROW(item->Init(), std::invalid_argument);
    item->keys = {"colour", "size"};
    item->values = {"blue"};
    EXPECT_THROW(item->Init(), std::invalid_argument);
    EXPECT_EQ(item->GetValue("colour"), "red");
}

// Works for a component that offers GameItem, a GameItemPart derived from it, and a testInv that
// is ready after construction.
template <typename Component>
void CheckGenericUnlock()
{
    Component component;
    auto& inventory = *component.testInv;
    auto plainItem = std::make_unique<typename Component::GameItem>();
    plainItem->id = "boots";
    auto partItem = std::make_unique<typename Component::GameItemPart>();
    partItem->id = "visor";
    partItem->attachment = "head";
    // Taken before the move below; the object stays at the same address once the catalogue owns
    // it, so the pointer can be compared later.
    auto* part = partItem.get();
    inventory.catalog->items.push_back(std::move(plainItem));
    inventory.catalog->items.push_back(std::move(partItem));

    inventory.UnlockItem("visor");
    inventory.UnlockItem("visor");
    inventory.UnlockItem("nothing");
    ASSERT_EQ(inventory.owned->owned.size(), 1u);
    const auto& entry = *inventory.owned->owned[0];
    EXPECT_EQ(entry.id, "visor");
    EXPECT_EQ(entry.count, 2);
    EXPECT_EQ(entry.equipState, 0);
    // The catalogue keeps the exact type of each entry.
    EXPECT_EQ(entry.GetCatalogItem(), part);
    EXPECT_EQ(dynamic_cast<typename Component::GameItemPart*>(entry.GetCatalogItem())->attachment, "head");
}

TEST(GenericInventory, UnlockThroughBothTestComponents)
{
    CheckGenericUnlock<NewInventoryTest>();
    CheckGenericUnlock<NewInventoryTestB>();
}

TEST(GenericInventory, TestComponentLivesOnASceneObject)
{
    platform::Scene scene;
    auto& object = scene.CreateObject("inventory");
    auto& component = object.AddComponent<NewInventoryTest>();
    ASSERT_NE(component.testInv, nullptr);
    EXPECT_EQ(object.GetComponent<NewInventoryTest>(), &component);
}

} // namespace
