#pragma once

#include "platform/services/ads/AdEvent.h"

#include <string>
#include <vector>

namespace platform {

// How a scripted load ends (the delay is simulator time fed through Update).
enum class AdLoadOutcome {
    Fill,   // Loaded after the delay
    NoFill, // FailedToLoad after the delay
    Silent, // nothing, ever: the caller's own time-out has to notice
    Expire, // Loaded after the delay, then quietly not loaded any more after expireAfterSeconds
};

// How a show of a scripted ad goes. Events in order ([Paid] = the script's paid values):
//   Interactive        Opened [Paid], then waits for ResolveShownAd or the auto-resolve
//   Earn               Opened [Paid] RewardEarned Closed   (interstitials: no RewardEarned)
//   CloseWithoutReward Opened [Paid] Closed
//   RewardAfterClose   Opened [Paid] Closed RewardEarned   (interstitials: no RewardEarned)
//   ClickThenClose     Opened [Paid] Clicked Closed
//   FailToShow         FailedToShow
//   NeverOpen          nothing
//   NeverClose         Opened [Paid]
enum class AdShowOutcome {
    Interactive,
    Earn,
    CloseWithoutReward,
    RewardAfterClose,
    ClickThenClose,
    FailToShow,
    NeverOpen,
    NeverClose,
};

// Who the events of a scripted ad name as their sender.
enum class AdSenderMode {
    Self,    // the ad object itself
    Stale,   // another object of the same type and unit (one that is no longer current)
    Missing, // no sender at all
};

struct AdScript {
    AdLoadOutcome load = AdLoadOutcome::Fill;
    double loadDelaySeconds = 0.0;
    double expireAfterSeconds = 0.0; // Expire only
    AdShowOutcome show = AdShowOutcome::Interactive;
    std::vector<AdValue> paid;       // raised after Opened, in order
    AdSenderMode sender = AdSenderMode::Self;
    std::string adapterClassName;    // empty: the settings' adapter class name
};

std::string_view AdLoadOutcomeName(AdLoadOutcome outcome);
std::string_view AdShowOutcomeName(AdShowOutcome outcome);

} // namespace platform
