/*
 * Computes when an offer slot falls due and which placements it serves, with delays from data
 * bounded before they meet a date.
 */
#include "services/ads/TimingSlot.h"

#include <algorithm>
#include <cmath>

namespace LGF {

namespace {
constexpr double TEN_YEARS_SECONDS = 10.0 * 366.0 * 24.0 * 3600.0;
}

platform::TimeSpan AdOfferTimingConfig::TimingSlot::SafeSpan(float seconds)
{
    // NaN must go first, because std::clamp would return it unchanged. An infinite or huge delay
    // becomes 316,224,000 seconds.
    if (std::isnan(seconds)) return {};
    const double clamped = std::clamp(static_cast<double>(seconds), -TEN_YEARS_SECONDS, TEN_YEARS_SECONDS);
    return platform::TimeSpan::FromSeconds(clamped);
}

void AdOfferTimingConfig::TimingSlot::Init(DateTime now) { nextTrigger = now + SafeSpan(initial); }

void AdOfferTimingConfig::TimingSlot::PushBack(DateTime now, float pushSeconds)
{
    const DateTime candidate = now + SafeSpan(pushSeconds);
    // With 90 seconds left, a push of 60 changes nothing; one of 120 wins.
    if (candidate > nextTrigger) nextTrigger = candidate;
}

bool AdOfferTimingConfig::TimingSlot::HasPlacementSlot(std::string_view placementSlot) const
{
    return std::ranges::any_of(placementSlots, [&](const std::string& slot) { return slot == placementSlot; });
}

} // namespace LGF
