/*
 * Linear search by currency code: the first match wins, otherwise 0.
 */
#include "progress/inventory/BundleJSON.h"

int BundleJSON::GetBundledCurrency(std::string_view code) const
{
    for (const CurrencyAmount& amount : BundledCurrencyAmounts)
        if (amount.code == code) return amount.amount;
    return 0;
}
