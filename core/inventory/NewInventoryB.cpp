/*
 * Implements the plain inventory form: text lookup on catalogue items, and unlocking. Lookups
 * answer from a map that Init copies out of keys and values, so a later change to either list
 * shows only after another Init. UnlockItem hands its lists and the counter n to the routine both
 * inventory forms share.
 */
#include "core/inventory/NewInventoryB.h"

#include <stdexcept>

namespace LGF {

using PlainInventory = NewInventoryB<>;

void PlainInventory::Item::Init()
{
    // Extra values are allowed and ignored: two keys with three values give two pairs.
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
    detail::UnlockCatalogItem(catalog->items, owned->owned, itemId, &ItemInstance::n);
}

} // namespace LGF
