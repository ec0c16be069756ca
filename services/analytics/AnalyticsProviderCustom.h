#pragma once

#include "services/analytics/AnalyticsProviderCloud.h"

#include <cstdint>
#include <string>

struct PrizeRecord;

// The game's analytics: the cloud provider with the game's own events. Numbers that would
// make every event unique are sent as ranges.
class AnalyticsProviderCustom : public LGF::AnalyticsProviderCloud {
public:
    struct ScreenDefines {
        static constexpr const char* TITLE = "title";
        static constexpr const char* OPTIONS = "options";
        static constexpr const char* COLLECTION = "collection";
        static constexpr const char* GAME = "game";
        static constexpr const char* PRIZE = "prize";
    };

    using AnalyticsProviderCloud::AnalyticsProviderCloud;

    // The end of a run; `totalRuns` already counts it.
    void RunComplete(std::int32_t totalRuns, std::int32_t score, bool madeProgress);
    // Section `currentSection` reached: every one below 10, fewer and fewer beyond.
    void LogProgress(std::int32_t currentSection);
    // A prize was won: its item.
    void ReportGotPrize(const PrizeRecord& prizeRecord);
    void ReportFailedFetch() {}
    // The game keeps its currency changes out of analytics.
    void ReportModifyCurrency(const std::string& /*code*/, std::int64_t /*delta*/) override {}

    // The range `value` falls in: "40-49" for 42 in steps of 10; below one step, or with a
    // step below 2, the value itself; from `max` on, "<max>+".
    static std::string FormatStepped(std::int64_t value, std::int64_t step, std::int64_t max);
    static bool IsProgressReported(std::int32_t section);
};
