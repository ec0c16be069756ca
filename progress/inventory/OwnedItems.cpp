/*
 * Owns the player's items and keeps two indexes over them, by id and by class. m_items holds the
 * ownership, and the indexes hold plain pointers into it, so an item must enter and leave all
 * three together. Init moves the loaded Items into this live form, and BeginSave copies it back
 * out for a write.
 */
#include "progress/inventory/OwnedItems.h"

#include "progress/inventory/CatalogDefinition.h"
#include "platform/log/Logger.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

void OwnedItems::Init(const CatalogDefinition& catalog)
{
    m_itemLookup.clear();
    m_itemLookup.reserve(Items.size() + 5);
    m_itemsByClass.clear();
    m_items.clear();
    std::unordered_set<std::string> seen;

    // Walking from the end keeps the last of duplicated ids, and leaves each class list in
    // the reverse of the saved order: the first powerup a run uses depends on it, so the
    // walk stays as it has always been.
    std::vector<std::unique_ptr<OwnedItem>> kept;
    // Saved ids [a, b, a] are visited from the end: the last a and b are kept, the first a is
    // dropped. With one class, its list is [a, b], while m_items becomes [b, a].
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
        if (seen.contains(it->Id)) {
            platform::Logger::Info("Owned Item " + it->Id + " has duplicates somehow! Removing.");
            continue;
        }
        const CatalogItemDefinition* catalogItem = catalog.GetItemById(it->Id);
        if (!catalogItem) {
            platform::Logger::Info("Owned Item " + it->Id + " not found in catalog");
            continue;
        }
        auto item = std::make_unique<OwnedItem>(std::move(*it));
        // The order matters: linking sets ItemClass, which picks the record to parse and the class
        // list that AddToLookups files the item under.
        item->InitItem(catalogItem);
        item->ParseCustomData();
        if (!AddToLookups(*item)) continue;
        seen.insert(item->Id);
        kept.push_back(std::move(item));
    }
    Items.clear();
    // The walk ran backwards, so reversing again restores the saved order; without it each load
    // and save would flip the list.
    m_items.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

OwnedItem* OwnedItems::GetItem(std::string_view id) const
{
    if (id.empty()) return nullptr;
    auto found = m_itemLookup.find(std::string(id));
    return found == m_itemLookup.end() ? nullptr : found->second;
}

const OwnedItems::ItemList& OwnedItems::GetItemsByClass(std::string_view itemClass) const
{
    // The map's transparent comparison takes the string_view directly. Using find rather than
    // operator[] keeps a query from creating an empty class list, which HasClassList would report.
    auto found = m_itemsByClass.find(itemClass);
    return found == m_itemsByClass.end() ? m_emptyList : found->second;
}

OwnedItem* OwnedItems::Add(std::unique_ptr<OwnedItem> item)
{
    // The lookups take the address before ownership moves; moving the unique_ptr leaves the object
    // where it is. The item must not be null.
    if (!AddToLookups(*item)) return nullptr;
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

void OwnedItems::ConsumeItem(std::string_view id, int count)
{
    OwnedItem* item = GetItem(id);
    if (!item) return;
    if (item->Decrement(count) > 0) return;
    // The lookups go first because they are found through the item's own id and class. The erase
    // below destroys the item, so pointers to it held elsewhere end here.
    RemoveFromLookups(*item);
    std::erase_if(m_items, [item](const auto& owned) { return owned.get() == item; });
}

void OwnedItems::ClearAllOwned()
{
    m_items.clear();
    m_itemLookup.clear();
    m_itemsByClass.clear();
}

int OwnedItems::Merge(const OwnedItems& other, const CatalogDefinition& catalog)
{
    int changed = 0;
    for (const auto& theirs : other.m_items) {
        if (OwnedItem* mine = GetItem(theirs->Id)) {
            const CatalogItemDefinition* catalogItem = mine->GetCatalogItem();
            // The larger count wins instead of the sum, so merging the same record twice adds
            // nothing: 3 against 5 gives 5 both times.
            if (catalogItem && catalogItem->IsStackable && theirs->RemainingUses > mine->RemainingUses) {
                mine->RemainingUses = theirs->RemainingUses;
                ++changed;
            }
            // A raised level is not included in the returned count.
            mine->Acknowledge(theirs->ackLevel);
            continue;
        }
        const CatalogItemDefinition* catalogItem = catalog.GetItemById(theirs->Id);
        if (!catalogItem) continue;
        auto copy = std::make_unique<OwnedItem>(*theirs);
        copy->InitItem(catalogItem);
        if (Add(std::move(copy))) ++changed;
    }
    return changed;
}

int OwnedItems::GetNumOwnedItemsByClass(std::string_view itemClass, bool countStackedItems) const
{
    const ItemList& items = GetItemsByClass(itemClass);
    if (!countStackedItems) return static_cast<int>(items.size());
    std::int64_t uses = 0;
    for (const OwnedItem* item : items) uses += item->RemainingUses;
    return static_cast<int>(std::min<std::int64_t>(uses, std::numeric_limits<int>::max()));
}

void OwnedItems::BeginSave()
{
    Items.clear();
    Items.reserve(m_items.size());
    for (const auto& item : m_items) {
        // The record must be turned into text before the copy, or the saved item would carry the
        // old customData.
        item->PrepareForSave();
        Items.push_back(*item);
    }
}

bool OwnedItems::AddToLookups(OwnedItem& item)
{
    // emplace leaves an existing entry alone, and returning here keeps a refused item out of the
    // class list too.
    if (!m_itemLookup.emplace(item.Id, &item).second) {
        platform::Logger::Info("Inventory multiple instances of owned item " + item.Id);
        return false;
    }
    m_itemsByClass[item.ItemClass].push_back(&item);
    return true;
}

void OwnedItems::RemoveFromLookups(const OwnedItem& item)
{
    m_itemLookup.erase(item.Id);
    // The class must still be the one the item was filed under, otherwise its pointer stays in the
    // old list.
    auto found = m_itemsByClass.find(item.ItemClass);
    if (found != m_itemsByClass.end()) std::erase(found->second, &item);
}
