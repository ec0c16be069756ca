#pragma once

#include "core/save/StateSaveContainerSO.h"
#include "platform/events/Event.h"
#include "progress/inventory/BundleJSON.h"
#include "progress/inventory/CatalogDefinition.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/OwnedItem.h"
#include "progress/inventory/OwnedItems.h"
#include "progress/inventory/ServerCurrency.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The one source of what exists (the catalogue), what the player has (the owned items, saved
// under "inventory") and the currency balances. Awards and balance changes do not save; the
// game's save does, and so does ConsumeItem.
class InventoryBase : public LGF::StateSaveContainerSO<OwnedItems> {
public:
    using CatalogDefinition = ::CatalogDefinition;
    using CatalogItemDefinition = ::CatalogItemDefinition;
    using OwnedItems = ::OwnedItems;
    using OwnedItem = ::OwnedItem;
    using BundleJSON = ::BundleJSON;

    struct CurrencyRecord {
        CurrencyRecord(std::string c, int a) : code(std::move(c)), amount(a) {}
        std::string code;
        int amount = 0;
    };
    struct ItemGiveRecord {
        ItemGiveRecord(OwnedItem* i, int a) : item(i), amount(a) {}
        OwnedItem* item = nullptr;
        int amount = 0;
    };

    static constexpr const char* ITEM_CLASS_BUNDLE = "bundle";
    // Bundles may hold bundles; deeper than this is a loop in the data.
    static constexpr int MAX_BUNDLE_DEPTH = 8;

    InventoryBase() : StateSaveContainerSO("inventory") {}
    ~InventoryBase() override = default;

    // The catalogue lookups, the owned record (loaded, linked and cleaned), the scratch arrays
    // and the currencies.
    virtual void Init();
    virtual void InitCurrencies() {}

    const CatalogItemDefinition* GetCatalogItemById(std::string_view id) const { return m_catalog.GetItemById(id); }
    const CatalogDefinition::ItemList* GetCatalogItemsByClass(std::string_view itemClass) const
    {
        return m_catalog.GetItemsByClass(itemClass);
    }
    const CatalogDefinition& Catalog() const { return m_catalog; }

    const OwnedItems::ItemList& GetOwnedItemsByClass(std::string_view itemClass) const
    {
        return State().GetItemsByClass(itemClass);
    }
    bool IsUnlocked(std::string_view id) const { return State().Has(id); }
    OwnedItems& GetOwnedItems() { return State(); }
    const OwnedItems& GetOwnedItems() const { return State(); }

    // The owned item, or null for an id the catalogue lacks (with a line) or a bundle.
    OwnedItem* AwardItem(std::string_view id, int count);
    OwnedItem* AwardItem(const CatalogItemDefinition& item, int count);

    // The balance, 0 with a line for a code not held.
    int GetCurrency(std::string_view code) const;
    bool CanAfford(std::string_view code, int cost) const { return GetCurrency(code) >= cost; }
    bool CanAfford(const CatalogItemDefinition& item, std::string_view code) const;
    bool CanAfford(const CatalogItemDefinition& item) const;
    // The new balance; a code not held changes nothing (a line, no event) and gives 0.
    int ModifyCurrency(std::string_view code, int delta);

    void SaveCurrency();
    void SaveItems();
    void Save();

    OwnedItem::AcknowledgeLevel GetLowestItemAck(const std::string* itemClass) const;
    // Over every owned item the sum of the passing items' uses; within a class their number.
    int CountOwned(const std::function<bool(const OwnedItem&)>& predicate, const std::string* itemClass = nullptr) const;
    std::vector<OwnedItem*> FilterOwned(const std::function<bool(const OwnedItem&)>& predicate,
                                        const std::string* itemClass = nullptr) const;
    bool HasChangedSinceTimestamp(std::int64_t timestamp) const;
    void UpdateInventory();
    void SyncTransactions() { m_needsCurrencySync = false; }
    void Destroy() {}
    void ClearSavedItems() {}

    bool NeedsCurrencySync() const { return m_needsCurrencySync; }
    std::int64_t LastAwardedItemTimestamp() const { return m_lastAwardedItemTimestamp; }
    std::int64_t LastCurrencyUpdateTimestamp() const { return m_lastCurrencyUpdateTimestamp; }

    platform::Event<const std::string&, int> OnCurrenciesUpdated;
    // Nothing raises it yet.
    platform::Event<const std::string&, int> OnSessionCurrencyUpdated;
    platform::Event<OwnedItem&> OnItemAwarded;

protected:
    void InitItems();
    void RegisterCurrency(ServerCurrency currency);
    static std::int64_t NowSystemMillis();

    std::map<std::string, ServerCurrency, std::less<>> m_currencies;
    bool m_needsCurrencySync = false;
    std::vector<const CatalogItemDefinition*> m_catalogScratchPad;
    std::vector<OwnedItem*> m_ownedItemsScratchPad;
    CatalogDefinition m_catalog;
    std::int64_t m_lastAwardedItemTimestamp = 0;
    std::int64_t m_lastCurrencyUpdateTimestamp = 0;

private:
    OwnedItem* AwardItemAtDepth(const CatalogItemDefinition& item, int count, int depth);
    void AwardBundle(const CatalogItemDefinition& bundle, int depth);
};
