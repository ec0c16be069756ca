/*
 * Tells discounts from other offer modifiers and gives a discount's price factor.
 */
#include "gameplay/root/OfferDefines.h"

bool OfferDefines::IsDiscounted(OfferModifiers mod)
{
    const int value = static_cast<int>(mod);
    // DISCOUNT_TOTAL is an exclusive bound: values 1 to 4 pass, 0 and 100 do not.
    return value >= static_cast<int>(OfferModifiers::DISCOUNT_10) && value < static_cast<int>(OfferModifiers::DISCOUNT_TOTAL);
}

float OfferDefines::GetDiscountMult(OfferModifiers mod)
{
    switch (mod) {
    case OfferModifiers::DISCOUNT_10: return 0.9f;
    case OfferModifiers::DISCOUNT_20: return 0.8f;
    case OfferModifiers::DISCOUNT_25: return 0.75f;
    case OfferModifiers::DISCOUNT_50: return 0.5f;
    default: return 0.0f;
    }
}
