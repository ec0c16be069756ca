#pragma once

#include "platform/services/cloud/AnalyticsParameter.h"
#include "services/analytics/AnalyticsProviderBase.h"

#include <string>
#include <vector>

namespace platform {
class CloudAnalytics;
}

namespace LGF {

class CloudCommon;

// Analytics through the cloud service. Nothing is sent before the shared cloud start has
// succeeded or while consent refuses tracking; what the gate refuses is dropped.
class AnalyticsProviderCloud : public AnalyticsProviderBase {
public:
    static constexpr const char* CUSTOM_KEY_LARK_VERSION = "LarkVersion";
    static constexpr const char* CUSTOM_KEY_LARK_VERSION_FIRST = "LarkVersionFirst";
    static constexpr const char* CUSTOM_KEY_IS_TESTER = "IsTester";

    AnalyticsProviderCloud(CloudCommon& cloud, platform::CloudAnalytics& service);

    void Init(CanTrackDelegate canTrackDelegate, std::optional<UserData> userData) override;
    void HandleAdEvent(AdOfferType /*adType*/, AdEventType /*eventType*/) override {}
    void HandleAdEarningsEvent(const AdManager::IAdValueArgs& args, const std::string& network) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, std::vector<platform::AnalyticsParameter> parameters);
    void SetUserProperty(const std::string& name, const std::string& value);
    void ReportModifyCurrency(const std::string& code, std::int64_t delta) override;

    // Consent's answer changed: collection follows it.
    void OnTrackingAllowedChanged(bool allowed);
    bool CanSendEvents() const;

protected:
    void InitListenersCustom() override;

private:
    void PlatformInit(const std::optional<UserData>& userData);

    CloudCommon& m_cloud;
    platform::CloudAnalytics& m_service;
};

} // namespace LGF
