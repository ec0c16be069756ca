/*
 * Builds the game's events for finished runs, won prizes and reached sections, and passes them to
 * the inherited LogEvent, where consent and readiness are tested. FormatStepped coarsens the run
 * numbers and IsProgressReported thins out the sections; both are static and keep no state.
 */
#include "services/analytics/AnalyticsProviderCustom.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "progress/prizes/PrizeRecord.h"

#include <fmt/format.h>

void AnalyticsProviderCustom::RunComplete(std::int32_t totalRuns, std::int32_t score, bool madeProgress)
{
    LogEvent("result", {{"score", FormatStepped(score, 10, 100)},
                        {"runs", FormatStepped(totalRuns, 10, 1000)},
                        {"progressed", std::string(madeProgress ? "true" : "false")}});
}

void AnalyticsProviderCustom::ReportGotPrize(const PrizeRecord& prizeRecord)
{
    LogEvent("wonPrize", {{"prize", prizeRecord.prize.itemId}});
}

bool AnalyticsProviderCustom::IsProgressReported(std::int32_t section)
{
    // Multiples of 5 pass from 10 to 98, of 50 from 99 to 998, and of 100 from 999 on: 45 and 150
    // are reported, 105 and 1050 are not.
    if (section < 10) return true;
    if (section < 99) return section % 5 == 0;
    if (section < 999) return section % 50 == 0;
    return section % 100 == 0;
}

void AnalyticsProviderCustom::LogProgress(std::int32_t currentSection)
{
    if (IsProgressReported(currentSection)) LogEvent(fmt::format("section_{}", currentSection));
}

std::string AnalyticsProviderCustom::FormatStepped(std::int64_t value, std::int64_t step, std::int64_t max)
{
    if (value >= max) return fmt::format("{}+", max);
    // A step below 2 never grows past the value.
    if (step < 2) return fmt::format("{}", value);
    const auto power = [step](int n) {
        return LGF::ExtensionsFloat::ToPowerOf(static_cast<float>(step), static_cast<float>(n));
    };
    // Finds the first power of the step above the value; the power before it is the range's width.
    // For 420 with step 10 and max 1000, n ends at 3, x is 100 and lo is 400, giving "400-499".
    int n = 1;
    while (!(power(n) > static_cast<float>(value))) ++n;
    // Values below one step end here, negative ones included.
    if (n == 1) return fmt::format("{}", value);
    const auto x = static_cast<std::int64_t>(power(n - 1));
    const std::int64_t lo = value - value % x;
    return fmt::format("{}-{}", lo, lo + x - 1);
}
