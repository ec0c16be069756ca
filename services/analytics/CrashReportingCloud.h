#pragma once

#include "services/analytics/ICrashReporting.h"

namespace platform {
class CloudCrashLog;
}

namespace LGF {

class CloudCommon;

// The cloud crash log. It asks no consent: its lines go out whenever the shared cloud start
// has succeeded, and are dropped before that.
class CrashReportingCloud final : public ICrashReporting {
public:
    CrashReportingCloud(CloudCommon& cloud, platform::CloudCrashLog& service);

    void Init(CanTrackDelegate canTrackDelegate, const std::string& userId) override;
    void ReportLog(const std::string& log) override;
    void ReportException(const std::exception& exception) override;
    void SetUserID(const std::string& userId) override;

private:
    CloudCommon& m_cloud;
    platform::CloudCrashLog& m_service;
};

} // namespace LGF
