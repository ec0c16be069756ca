/*
 * Shows a coin amount on a prize ball, with the number passed in by the caller rather than read
 * from the prize record.
 */
#include "progress/prizes/CurrencyPrize.h"

#include "platform/data/ComponentRegistry.h"
#include "progress/inventory/CatalogItemDefinition.h"

#include <string>

void CurrencyPrize::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<CurrencyPrize>("CurrencyPrize");
    AddFields(builder).Field("m_amount", &CurrencyPrize::m_amount);
}

int CurrencyPrize::BundleValue(const CatalogItemDefinition& item)
{
    const auto& amounts = item.CatalogItemBundleInfo.BundledCurrencyAmounts;
    // Further currency amounts in the bundle are ignored: amounts of 50 and 10 give 50.
    return amounts.empty() ? 0 : amounts.front().amount;
}

void CurrencyPrize::Init(PrizeMachine& machine, PrizeHandle record, int value)
{
    PrizeObject::Init(machine, std::move(record));
    // A ball without a text reference is still set up, just without a number.
    if (platform::WorldText* amount = m_amount.Get()) amount->SetText(std::to_string(value));
    SetSortingOrder(1);
}
