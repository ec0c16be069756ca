#pragma once

#include "core/inventory/ItemInstanceTypeBase.h"
#include "core/inventory/ItemTypeBase.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace LGF {
namespace detail {

// Both inventory forms: a known id gains one owned entry, or one more of it; an unknown id
// changes nothing. `count` names the entry's counter, which the two forms name differently.
template <typename Item, typename Instance, typename Count>
void UnlockCatalogItem(const std::vector<std::unique_ptr<Item>>& items, std::vector<std::unique_ptr<Instance>>& owned,
                       const std::string& itemId, Count count)
{
    const auto item = std::find_if(items.begin(), items.end(), [&](const auto& entry) { return entry->id == itemId; });
    if (item == items.end()) return;
    const auto ownedEntry =
        std::find_if(owned.begin(), owned.end(), [&](const auto& entry) { return entry->id == itemId; });
    if (ownedEntry != owned.end()) {
        ++((**ownedEntry).*count);
        return;
    }
    auto instance = std::make_unique<Instance>();
    instance->id = itemId;
    (*instance).*count = 1;
    instance->Init(item->get());
    owned.push_back(std::move(instance));
}

} // namespace detail

// A trial inventory: a catalogue of items and the entries owned. NewInventoryB<> is the
// plain form; NewInventoryB<Item, Instance> is the generic form whose types the user gives.
// Lists hold their elements by pointer so each keeps its exact derived type.
template <typename ItemType = void, typename ItemInstanceType = void>
class NewInventoryB {
    static_assert(std::is_base_of_v<ItemTypeBase, ItemType>, "ItemType must derive from ItemTypeBase");
    static_assert(std::is_base_of_v<ItemInstanceTypeBase<ItemType>, ItemInstanceType>,
                  "ItemInstanceType must derive from ItemInstanceTypeBase<ItemType>");

public:
    struct Catalog {
        std::string test;
        std::vector<std::unique_ptr<ItemType>> items;
    };
    struct OwnedItems {
        std::string test;
        std::vector<std::unique_ptr<ItemInstanceType>> owned;
    };

    virtual ~NewInventoryB() = default;

    // Owns one more of the catalogue entry with this id; unknown ids change nothing.
    void UnlockItem(const std::string& itemId)
    {
        static_assert(std::is_default_constructible_v<ItemInstanceType>, "unlocking makes owned entries without arguments");
        detail::UnlockCatalogItem(catalog->items, owned->owned, itemId, &ItemInstanceType::count);
    }

    std::unique_ptr<Catalog> catalog = std::make_unique<Catalog>();
    std::unique_ptr<OwnedItems> owned = std::make_unique<OwnedItems>();
    std::string testString;
};

template <>
class NewInventoryB<void, void> {
public:
    // A catalogue entry with text key/value pairs.
    class Item {
    public:
        virtual ~Item() = default;

        // Builds the lookup from keys[i] -> values[i]. Throws std::invalid_argument for a
        // repeated key or fewer values than keys, leaving the previous lookup in place.
        void Init();
        std::optional<std::string> GetValue(const std::string& key) const;
        bool HasValue(const std::string& key, const std::string& value) const;

        std::string id;
        std::string classId;
        std::vector<std::string> keys;
        std::vector<std::string> values;
        std::string custom;

    private:
        std::map<std::string, std::string> m_kvLookup;
    };

    // An owned entry; `item` is bound by Init and points into the catalogue.
    class ItemInstance {
    public:
        virtual ~ItemInstance() = default;

        void Init(Item* catalogItem) { item = catalogItem; }
        Item* GetCatalogItem() const { return item; }

        std::string id;
        std::int32_t n = 0;
        Item* item = nullptr;
    };

    struct Catalog {
        std::string test;
        std::vector<std::unique_ptr<Item>> items;
    };
    struct OwnedItems {
        std::string test;
        std::vector<std::unique_ptr<ItemInstance>> owned;
    };

    virtual ~NewInventoryB() = default;

    // Owns one more of the catalogue entry with this id; unknown ids change nothing.
    void UnlockItem(const std::string& itemId);

    std::unique_ptr<Catalog> catalog = std::make_unique<Catalog>();
    std::unique_ptr<OwnedItems> owned = std::make_unique<OwnedItems>();
};

} // namespace LGF
