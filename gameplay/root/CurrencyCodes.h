/*
 * Holds the currency code as a compile-time constant, so its users share one spelling.
 */
#pragma once

#include <string_view>

struct CurrencyCodes {
    // The coins.
    static constexpr std::string_view SOFT = "SO";
};
