#pragma once

#include "platform/services/CallbackDispatcher.h"
#include "platform/services/ads/AdEvent.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// How unscripted loads behave for one advert type.
struct AdTypeSettings {
    float fillRate = 1.0f;        // 0..1: share of loads that fill (the rest get no fill)
    double latencySeconds = 1.0;  // simulator time from load to its answer
};

struct AdSimulatorSettings {
    std::array<AdTypeSettings, 3> types{}; // indexed by AdType
    double autoResolveSeconds = 5.0;       // a shown advert completes by itself after this; 0 = never
    std::string adapterClassName = "bopple.simulated.MediationAdapter";
    std::optional<AdValue> paidPerImpression = AdValue{1500, "USD", 1};
    std::int32_t seed = 1;                 // the fill draws are repeatable
    CallbackDelivery delivery = CallbackDelivery::WorkerThread;

    AdTypeSettings& For(AdType type) { return types[static_cast<std::size_t>(type)]; }
    const AdTypeSettings& For(AdType type) const { return types[static_cast<std::size_t>(type)]; }
};

} // namespace platform
