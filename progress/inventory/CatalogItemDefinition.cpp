/*
 * Converts an item's custom data between text and a typed record, answers price questions and
 * makes owned copies. The record depends on ItemClass, CustomData and Id together, so parsing has
 * to wait until those fields are filled, as FromJson does.
 */
#include "progress/inventory/CatalogItemDefinition.h"

#include "progress/inventory/OwnedItem.h"
#include "platform/data/JsonRecord.h"
#include "platform/log/Logger.h"

std::optional<CatalogItemDefinition> CatalogItemDefinition::FromJson(std::string_view json)
{
    auto item = platform::JsonRecord::Read<CatalogItemDefinition>(json);
    if (item) item->ParseCustomData();
    return item;
}

void CatalogItemDefinition::ParseCustomData() { m_customData = InventoryCatalogCustomData::Parse(ItemClass, CustomData, Id); }

void CatalogItemDefinition::PrepareForWrite()
{
    if (std::holds_alternative<std::monostate>(m_customData) && CustomData.empty())
        m_customData = InventoryCatalogCustomData::FreshFor(ItemClass);
    CustomData = InventoryCatalogCustomData::ToJson(m_customData);
}

int CatalogItemDefinition::GetPrice(std::string_view code) const
{
    // An amount of 0 is a real price, which is why a missing one is reported as -1.
    for (const CurrencyAmount& price : PricesSerialised)
        if (price.code == code) return price.amount;
    return PRICE_NO_PRICE;
}

CatalogItemDefinition::PriceResult CatalogItemDefinition::GetPrice() const
{
    if (PricesSerialised.empty()) {
        platform::Logger::Info("Price for " + Id + " not defined");
        return {};
    }
    return {PricesSerialised.front().amount, PricesSerialised.front().code};
}

std::unique_ptr<OwnedItem> CatalogItemDefinition::ConvertToInstance() const
{
    auto owned = std::make_unique<OwnedItem>();
    owned->Id = Id;
    owned->ItemClass = ItemClass;
    owned->RemainingUses = 1;
    // The owned item is linked by this definition's address, so the definition must stay in place
    // while the item uses it.
    owned->InitItem(this);
    return owned;
}
