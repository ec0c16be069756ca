#include "core/inventory/NewInventoryB.h"

#include <stdexcept>

namespace LGF {

using PlainInventory = NewInventoryB<>;

void PlainInventory::Item::Init()
{
    if (values.size() < keys.size())
        throw std::invalid_argument("NewInventoryB item " + id + ": fewer values than keys");
    std::map<std::string, std::string> lookup;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!lookup.emplace(keys[i], values[i]).second)
            throw std::invalid_argument("NewInventoryB item " + id + ": repeated key " + keys[i]);
    }
    m_kvLookup = std::move(lookup);
}

std::optional<std::string> PlainInventory::Item::GetValue(const std::string& key) const
{
    const auto found = m_kvLookup.find(key);
    if (found == m_kvLookup.end()) return std::nullopt;
    return found->second;
}

bool PlainInventory::Item::HasValue(const std::string& key, const std::string& value) const
{
    const auto found = m_kvLookup.find(key);
    return found != m_kvLookup.end() && found->second == value;
}

void PlainInventory::UnlockItem(const std::string& itemId)
{
    const auto item = std::find_if(catalog->items.begin(), catalog->items.end(),
                                   [&](const auto& entry) { return entry->id == itemId; });
    if (item == catalog->items.end()) return;
    const auto ownedEntry = std::find_if(owned->owned.begin(), owned->owned.end(),
                                         [&](const auto& entry) { return entry->id == itemId; });
    if (ownedEntry != owned->owned.end()) {
        ++(*ownedEntry)->n;
        return;
    }
    auto instance = std::make_unique<ItemInstance>();
    instance->id = itemId;
    instance->n = 1;
    instance->Init(item->get());
    owned->owned.push_back(std::move(instance));
}

} // namespace LGF
