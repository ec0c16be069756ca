#pragma once

#include "platform/data/JsonRecord.h"
#include "platform/services/cloud/CloudRemoteConfig.h"
#include "services/remote/RemoteConfigBase.h"

#include <chrono>
#include <optional>
#include <string>

namespace LGF {

class CloudCommon;

// Remote configuration from the cloud service: once the shared cloud start is ready, the
// registered defaults go to the service and one fetch runs with a 6-hour cache.
class RemoteConfigCloud : public RemoteConfigBase {
public:
    static constexpr int CACHE_HOURS = 6;

    struct StandardKeys {
        static constexpr const char* CHURN_LIKELY = "churn_likely";
    };

    RemoteConfigCloud(CloudCommon& cloud, platform::CloudRemoteConfig& service);

    void Init() override;

    // One remote value read as a record; none when the text cannot be read as one.
    template <platform::JsonRecordType T>
    std::optional<T> GetRemoteValue(const std::string& key) const
    {
        return platform::JsonRecord::Read<T>(m_service.GetValue(key).text);
    }
    // `fallback` until the fetch has started, or when the value is not a boolean.
    bool GetRemoteValueBool(const std::string& key, bool fallback) const;
    bool GetIsChurnLikely() const { return GetRemoteValueBool(StandardKeys::CHURN_LIKELY, false); }

    std::chrono::hours CacheTime() const { return m_cachTimeHours; }

    // The throttle's end as local "YYYY-MM-DD HH:MM:SS".
    static std::string FormatLocalTime(double wallSeconds);

protected:
    void PlatformFetchConfigs() override;
    void PlatformApplyPendingFetch() override;

private:
    void OnCloudReady(bool ready);
    void ApplySuccess();

    CloudCommon& m_cloud;
    platform::CloudRemoteConfig& m_service;
    std::chrono::hours m_cachTimeHours{0};
};

} // namespace LGF
