/*
 * Builds two lookups over the catalogue list, by id and by class, both holding pointers to the
 * list's own elements. Init must run before any lookup, and again if the list is ever altered, or
 * the pointers could dangle. Sorting reorders only the class lists, so the catalogue keeps its own
 * order.
 */
#include "progress/inventory/CatalogDefinition.h"

#include "platform/log/Logger.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <stdexcept>

void CatalogDefinition::Init()
{
    // Cleared first so that a second Init does not take every id for a duplicate.
    m_itemsById.clear();
    m_itemsByClass.clear();
    for (CatalogItemDefinition& item : Catalog) {
        // Excluded items also skip the duplicate test, so one may share its id with a live item.
        if (item.exclude) continue;
        item.ParseCustomData();
        if (!m_itemsById.emplace(item.Id, &item).second)
            throw std::runtime_error("Inventory: the catalogue holds the id " + item.Id + " more than once");
        m_itemsByClass[item.ItemClass].push_back(&item);
    }
}

const CatalogItemDefinition* CatalogDefinition::GetItemById(std::string_view id) const
{
    if (id.empty()) return nullptr;
    auto found = m_itemsById.find(std::string(id));
    return found == m_itemsById.end() ? nullptr : found->second;
}

const CatalogDefinition::ItemList* CatalogDefinition::GetItemsByClass(std::string_view itemClass) const
{
    auto found = m_itemsByClass.find(itemClass);
    return found == m_itemsByClass.end() ? nullptr : &found->second;
}

const CatalogItemDefinition* CatalogDefinition::GetRandomItemInClass(std::string_view itemClass) const
{
    const ItemList* items = GetItemsByClass(itemClass);
    if (!items || items->empty()) {
        platform::Logger::Info("GetRandomItemInClass nothing in class " + std::string(itemClass));
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: three items need an index of 0, 1 or 2.
    return (*items)[static_cast<std::size_t>(platform::Random::Range(0, static_cast<std::int32_t>(items->size())))];
}

void CatalogDefinition::SortAllItems()
{
    for (auto& [itemClass, items] : m_itemsByClass)
        std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) { return a->Id < b->Id; });
}

void CatalogDefinition::SortClass(
    std::string_view itemClass, const std::function<bool(const CatalogItemDefinition&, const CatalogItemDefinition&)>& comparison)
{
    auto found = m_itemsByClass.find(itemClass);
    if (found == m_itemsByClass.end()) return;
    // Items the comparison ranks as equal keep their previous order.
    std::stable_sort(found->second.begin(), found->second.end(),
                     [&](const auto* a, const auto* b) { return comparison(*a, *b); });
}
