#pragma once

#include "core/stats/StatsSet.h"
#include "progress/inventory/OwnedItems.h"
#include "progress/record/PlayerProgress.h"
#include "services/server/SupportDataLight.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

class SupportLogging;

// The full support report submitted to the game server: the light record, the player's
// saved state and the recent support log.
class SupportData : public SupportDataLight {
public:
    static constexpr const char* COIN_CURRENCY = "SO";

    // The process's one support log, made on first use.
    static SupportLogging& Logging();

    void Gather(const SupportSources& sources) override;

    std::int32_t premium = 0;
    std::int32_t gems = 0;
    LGF::StatsSet stats;
    OwnedItems owned;
    std::vector<std::string> logs;
    std::vector<std::int32_t> logTimes;
    PlayerProgress playerData;

    static constexpr auto Fields()
    {
        return std::tuple_cat(SupportDataLight::Fields(),
                              std::tuple(platform::Field("premium", &SupportData::premium),
                                         platform::Field("gems", &SupportData::gems),
                                         platform::Field("stats", &SupportData::stats),
                                         platform::Field("owned", &SupportData::owned),
                                         platform::Field("logs", &SupportData::logs),
                                         platform::Field("logTimes", &SupportData::logTimes),
                                         platform::Field("playerData", &SupportData::playerData)));
    }
};
