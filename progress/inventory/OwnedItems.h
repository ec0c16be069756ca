#pragma once

#include "core/save/StateSaveBase.h"
#include "progress/inventory/OwnedItem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

class CatalogDefinition;

// What the player owns, saved under "inventory" as {"Items": [...]}. The owned items live
// at stable addresses until they leave, so the lookups and callers may hold them; `Items` is
// only the saved form, filled for a write and emptied into the live list at Init.
class OwnedItems : public LGF::StateSaveBase {
public:
    using ItemList = std::vector<OwnedItem*>;

    std::vector<OwnedItem> Items;

    static constexpr auto Fields() { return std::tuple(platform::Field("Items", &OwnedItems::Items)); }

    // Links the loaded items to the catalogue and builds the lookups, dropping unknown ids and
    // earlier duplicates.
    void Init(const CatalogDefinition& catalog);

    OwnedItem* GetItem(std::string_view id) const;
    bool Has(std::string_view id) const { return GetItem(id) != nullptr; }
    // The class's owned items (loaded ones in reverse saved order, then later awards), or the
    // shared empty list.
    const ItemList& GetItemsByClass(std::string_view itemClass) const;
    bool HasClassList(std::string_view itemClass) const { return m_itemsByClass.contains(itemClass); }
    // Every owned item in saved order.
    const std::vector<std::unique_ptr<OwnedItem>>& All() const { return m_items; }

    // Appends a new item to the list and the lookups; null (with a line) when the id is owned.
    OwnedItem* Add(std::unique_ptr<OwnedItem> item);
    // Uses go down, never below 0; at 0 the item leaves the list and both lookups.
    void ConsumeItem(std::string_view id, int count);
    void ClearAllOwned();
    // Merges another owned record: owned ids take the larger uses (stackable items) and the
    // higher level, ids the catalogue knows are added. The number added or raised.
    int Merge(const OwnedItems& other, const CatalogDefinition& catalog);
    int GetNumOwnedItemsByClass(std::string_view itemClass, bool countStackedItems) const;

    // Fills the saved form from the live items; EndSave empties it again.
    void BeginSave();
    void EndSave() { Items.clear(); }

private:
    bool AddToLookups(OwnedItem& item);
    void RemoveFromLookups(const OwnedItem& item);

    std::vector<std::unique_ptr<OwnedItem>> m_items;
    std::unordered_map<std::string, OwnedItem*> m_itemLookup;
    std::map<std::string, ItemList, std::less<>> m_itemsByClass;
    ItemList m_emptyList;
};
