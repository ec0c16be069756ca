#pragma once

#include "core/save/StateSaveBase.h"
#include "services/consent/ConsentTypes.h"

#include <cstdint>
#include <tuple>

namespace LGF {

// The saved record "consent": the age the player gave, the two answers and the region.
struct ConsentState : StateSaveBase {
    static constexpr std::int32_t AGE_UNSET = -1;

    std::int32_t age = AGE_UNSET;
    ConsentStateType tracking = ConsentStateType::UNKNOWN;
    ConsentStateType targettedAds = ConsentStateType::UNKNOWN;
    SpecialRegions specialRegions = SpecialRegions::UNKNOWN;

    bool HasValidAge() const { return age != AGE_UNSET; }
    // Values a damaged or foreign record may hold outside their enumerations read as UNKNOWN.
    void ClampToKnownValues();

    bool operator==(const ConsentState&) const = default;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("age", &ConsentState::age),
                          platform::Field("tracking", &ConsentState::tracking),
                          platform::Field("targettedAds", &ConsentState::targettedAds),
                          platform::Field("specialRegions", &ConsentState::specialRegions));
    }
};

} // namespace LGF
