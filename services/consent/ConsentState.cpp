/*
 * Resets out-of-range enumeration values in a consent record and leaves the age untouched.
 */
#include "services/consent/ConsentState.h"

namespace LGF {

namespace {

template <typename E>
E KnownOrUnknown(E value, E highest)
{
    // Compared as numbers, so an enumerator added above `highest` is reset until the calls below
    // name it.
    const auto raw = static_cast<std::int32_t>(value);
    return raw < 0 || raw > static_cast<std::int32_t>(highest) ? E{} : value;
}

} // namespace

void ConsentState::ClampToKnownValues()
{
    tracking = KnownOrUnknown(tracking, ConsentStateType::NO);
    targettedAds = KnownOrUnknown(targettedAds, ConsentStateType::NO);
    specialRegions = KnownOrUnknown(specialRegions, SpecialRegions::GDPR);
}

} // namespace LGF
