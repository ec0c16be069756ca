#pragma once

#include "services/ads/AdOfferTimingConfig.h"

namespace LGF {

// The base of the advert settings asset: the offer slots an editor lays out.
struct AdConfigBase {
    AdOfferTimingConfig m_offerTimingDefaults;

    virtual ~AdConfigBase() = default;
    AdOfferTimingConfig& Offers() { return m_offerTimingDefaults; }
    const AdOfferTimingConfig& Offers() const { return m_offerTimingDefaults; }
};

} // namespace LGF
