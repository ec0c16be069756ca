#pragma once

// Price modifiers of shop offers.
struct OfferDefines {
    enum class OfferModifiers : int {
        NONE = 0,
        DISCOUNT_10 = 1,
        DISCOUNT_FIRST = 1,
        DISCOUNT_20 = 2,
        DISCOUNT_25 = 3,
        DISCOUNT_50 = 4,
        DISCOUNT_TOTAL = 5,
        EXTRA_YIELD_10 = 100,
        EXTRA_YIELD_FIRST = 101,
        EXTRA_YIELD_TOTAL = 102,
    };

    static bool IsDiscounted(OfferModifiers mod);
    // The price factor of a discount; 0 for anything that is not one.
    static float GetDiscountMult(OfferModifiers mod);
};
