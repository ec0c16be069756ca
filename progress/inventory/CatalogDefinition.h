#pragma once

#include "progress/inventory/CatalogItemDefinition.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

// The catalogue: every item in editor order, and lookups by id and by class of the items
// not excluded. The lookups point into the list, which never changes after Init.
class CatalogDefinition {
public:
    using ItemList = std::vector<const CatalogItemDefinition*>;

    std::vector<CatalogItemDefinition> Catalog;

    static constexpr auto Fields() { return std::tuple(platform::Field("Catalog", &CatalogDefinition::Catalog)); }

    CatalogDefinition() = default;
    // The lookups would point into the other list.
    CatalogDefinition(const CatalogDefinition&) = delete;
    CatalogDefinition& operator=(const CatalogDefinition&) = delete;
    CatalogDefinition(CatalogDefinition&&) = default;
    CatalogDefinition& operator=(CatalogDefinition&&) = default;

    // Parses each item's custom data and builds the lookups; a duplicate id is broken
    // configuration and throws.
    void Init();

    const CatalogItemDefinition* GetItemById(std::string_view id) const;
    // The class's items in catalogue order, or null when it has none.
    const ItemList* GetItemsByClass(std::string_view itemClass) const;
    // A uniformly random item of the class (shared generator), or null with a line.
    const CatalogItemDefinition* GetRandomItemInClass(std::string_view itemClass) const;
    const std::vector<CatalogItemDefinition>& GetCatalog() const { return Catalog; }

    // Each class list by id.
    void SortAllItems();
    void SortClass(std::string_view itemClass,
                   const std::function<bool(const CatalogItemDefinition&, const CatalogItemDefinition&)>& comparison);

private:
    std::unordered_map<std::string, const CatalogItemDefinition*> m_itemsById;
    std::map<std::string, ItemList, std::less<>> m_itemsByClass;
};
