#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <tuple>

class CatalogItemDefinition;
class InventoryBase;

// What one ball awards: a catalogue id and the count of its award.
struct PrizeDefinition {
    std::string itemId;
    int amount = 1;

    const CatalogItemDefinition* GetCatalogItem(const InventoryBase& inventory) const;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("itemId", &PrizeDefinition::itemId), platform::Field("amount", &PrizeDefinition::amount));
    }
};
