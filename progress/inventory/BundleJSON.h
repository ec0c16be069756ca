#pragma once

#include "progress/inventory/CurrencyAmount.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// What a bundle holds: items with the amount at the same index, and currency amounts.
struct BundleJSON {
    std::vector<std::string> BundledItems;
    std::vector<int> BundledItemAmounts;
    std::vector<CurrencyAmount> BundledCurrencyAmounts;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("BundledItems", &BundleJSON::BundledItems),
                          platform::Field("BundledItemAmounts", &BundleJSON::BundledItemAmounts),
                          platform::Field("BundledCurrencyAmounts", &BundleJSON::BundledCurrencyAmounts));
    }

    // The bundle's amount of that currency, 0 when it holds none.
    int GetBundledCurrency(std::string_view code) const;
    bool IsEmpty() const { return BundledItems.empty() && BundledCurrencyAmounts.empty(); }
};
