/*
 * Turns advert types and event kinds into fixed text; the returned views refer to string literals,
 * so they stay valid for the whole run.
 */
#include "platform/services/ads/AdEvent.h"

namespace platform {

std::string_view AdTypeName(AdType type)
{
    switch (type) {
    case AdType::Interstitial: return "Interstitial";
    case AdType::Rewarded: return "Rewarded";
    case AdType::Banner: return "Banner";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string_view AdEventKindName(AdEventKind kind)
{
    switch (kind) {
    case AdEventKind::Loaded: return "Loaded";
    case AdEventKind::FailedToLoad: return "FailedToLoad";
    case AdEventKind::Opened: return "Opened";
    case AdEventKind::Closed: return "Closed";
    case AdEventKind::Clicked: return "Clicked";
    case AdEventKind::RewardEarned: return "RewardEarned";
    case AdEventKind::FailedToShow: return "FailedToShow";
    case AdEventKind::Paid: return "Paid";
    }
    return "Unknown";
}

} // namespace platform
