#pragma once

#include "progress/inventory/BundleJSON.h"
#include "progress/inventory/CurrencyAmount.h"
#include "progress/inventory/InventoryCatalogCustomData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class OwnedItem;

// One thing the game knows: a head, a powerup or a bundle. The catalogue asset holds these,
// and a gift from the game server arrives in the same form.
class CatalogItemDefinition {
public:
    static constexpr int PRICE_NO_PRICE = -1;

    struct PriceResult {
        int amount = PRICE_NO_PRICE;
        std::string code;
    };

    bool exclude = false;
    std::string Id;
    std::string ItemClass;
    std::vector<CurrencyAmount> PricesSerialised;
    BundleJSON CatalogItemBundleInfo;
    std::string CustomData;
    bool IsStackable = false;
    bool IsConsumable = false;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("exclude", &CatalogItemDefinition::exclude),
                          platform::Field("Id", &CatalogItemDefinition::Id),
                          platform::Field("ItemClass", &CatalogItemDefinition::ItemClass),
                          platform::Field("PricesSerialised", &CatalogItemDefinition::PricesSerialised),
                          platform::Field("CatalogItemBundleInfo", &CatalogItemDefinition::CatalogItemBundleInfo),
                          platform::Field("CustomData", &CatalogItemDefinition::CustomData),
                          platform::Field("IsStackable", &CatalogItemDefinition::IsStackable),
                          platform::Field("IsConsumable", &CatalogItemDefinition::IsConsumable));
    }

    // A gift's JSON read as an item with its custom data parsed; nullopt when it is not one.
    static std::optional<CatalogItemDefinition> FromJson(std::string_view json);

    // Reads the custom-data text into its record (once the item itself has been read).
    void ParseCustomData();
    // Before the editor stores the asset: the text becomes the record's JSON, or a fresh
    // record's for an item of a class with one and no text.
    void PrepareForWrite();

    // The amount of the first price in that code, or PRICE_NO_PRICE.
    int GetPrice(std::string_view code) const;
    // The first price and its code; without one a line says so.
    PriceResult GetPrice() const;
    bool IsFree() const { return PricesSerialised.size() == 1 && PricesSerialised.front().amount == 0; }
    bool IsBundle() const { return !CatalogItemBundleInfo.IsEmpty(); }
    // The gift's validity test: holds at least one currency amount or item id.
    bool IsValidBundle() const { return IsBundle(); }
    // A new owned copy: this id and class, one use, linked here.
    std::unique_ptr<OwnedItem> ConvertToInstance() const;

    const InventoryCatalogCustomData::Record& CustomDataObject() const { return m_customData; }
    const std::string& GetCustomDataString() const { return CustomData; }
    const std::string& DisplayName() const { return Id; }
    const std::string& Description() const { return Id; }
    const std::string& ToString() const { return Id; }

private:
    InventoryCatalogCustomData::Record m_customData;
};
