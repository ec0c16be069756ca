#pragma once

#include "services/analytics/AnalyticsProviderBase.h"

namespace LGF {

// Analytics that sends nothing.
class AnalyticsProviderDebug final : public AnalyticsProviderBase {
public:
    void HandleAdEvent(AdOfferType /*adType*/, AdEventType /*eventType*/) override {}
    void HandleAdEarningsEvent(const AdManager::IAdValueArgs& /*args*/, const std::string& /*network*/) override {}
    void LogEvent(const std::string& /*name*/) override {}
    void ReportModifyCurrency(const std::string& /*code*/, std::int64_t /*delta*/) override {}
};

} // namespace LGF
