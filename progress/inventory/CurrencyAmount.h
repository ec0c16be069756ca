#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <tuple>

// An amount of one currency: a price, or the coins a bundle holds.
struct CurrencyAmount {
    std::string code;
    int amount = 0;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("code", &CurrencyAmount::code), platform::Field("amount", &CurrencyAmount::amount));
    }
};
