#pragma once

#include <cstdint>

namespace LGF {

// The kind of advert an advert event is about.
enum class AdOfferType : std::int32_t { INTERSTITIAL = 0, REWARDED = 1, BANNER = 2 };

// What happened to the advert. LOAD is declared for completeness and never raised.
enum class AdEventType : std::int32_t { LOAD = 0, SHOW = 1, FAIL = 2, SUCCESS = 3 };

} // namespace LGF
