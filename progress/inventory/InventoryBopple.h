#pragma once

#include "progress/inventory/InventoryBase.h"
#include "progress/inventory/ItemSet.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetPaths;
}

// The game's inventory: heads, powerups and coin bundles, the head sets, and the coins ("SO").
// A settings asset ("inventory") holding the catalogue and the sets.
class InventoryBopple : public InventoryBase {
public:
    using ItemSet = ::ItemSet;
    using CatalogItems = std::span<const CatalogItemDefinition* const>;

    static constexpr const char* ASSET_NAME = "inventory";
    static constexpr const char* ITEM_CLASS_HEAD = "head";
    static constexpr const char* ITEM_CLASS_POWERUP = "powerup";
    static constexpr const char* CURRENCY_SOFT = "SO";
    static constexpr int INITIAL_CURRENCY_SOFT = 200;
    static constexpr const char* HEADS_PATH = "Heads";
    static constexpr const char* STARTING_HEAD = "tovrin";

    // The asset {"m_catalog": {"Catalog": [...]}, "m_sets": [...]}; none after an error line
    // when it is missing or does not fit.
    static std::unique_ptr<InventoryBopple> Load(const platform::AssetPaths& assets, std::string_view name = ASSET_NAME);
    // The same from its text, for assets made elsewhere.
    static std::unique_ptr<InventoryBopple> FromJson(std::string_view json);

    // The base's start-up; then, when no head is owned, the starting head. A catalogue
    // without heads is broken configuration and throws.
    void Init() override;
    void InitCurrencies() override;

    // "tovrin" when the catalogue has it, else a random catalogue head.
    const CatalogItemDefinition* GetStartingHead() const;

    // Filtered catalogue queries: they share one scratch array, so a result holds only until
    // the next query.
    CatalogItems GetUnownedItems(std::string_view itemClass);
    CatalogItems GetItemsBySet(std::string_view itemClass, std::string_view setId);
    CatalogItems GetCatalogItemsDelegate(const std::function<bool(const CatalogItemDefinition&)>& predicate);

    const CatalogItemDefinition* GetRandomLocked(std::string_view itemClass);
    const CatalogItemDefinition* GetRandomFromCatalog(std::string_view itemClass) const;
    int GetNumHeadsToUnlock() const;

    // The set's card icon sprite, or null.
    const std::string* GetSetIcon(std::string_view setId) const;
    const std::vector<ItemSet>& Sets() const { return m_sets; }

    OwnedItem* GetOwnedItemById(std::string_view id) const { return GetOwnedItems().GetItem(id); }
    // A random owned item of the class, or null.
    OwnedItem* GetRandomOwned(std::string_view itemClass) const;
    // The first owned powerup with uses left, or null.
    OwnedItem* GetActivePowerup() const;

    // Takes uses away, then saves the currencies and the owned items at once.
    void ConsumeItem(std::string_view id, int count);
    // Takes the coins without testing the balance: the caller does.
    int SpendTokens(int cost) { return ModifyCurrency(CURRENCY_SOFT, -cost); }
    int AddCurrency(int amount) { return ModifyCurrency(CURRENCY_SOFT, amount); }

private:
    CatalogItems FillScratch(const std::function<bool(const CatalogItemDefinition&)>& keep);

    std::vector<ItemSet> m_sets;
};
