#pragma once

#include "services/analytics/ICrashReporting.h"

namespace LGF {

// A crash reporter that reports nothing.
class CrashReportingDebug final : public ICrashReporting {
public:
    void Init(CanTrackDelegate /*canTrackDelegate*/, const std::string& /*userId*/) override {}
    void ReportLog(const std::string& /*log*/) override {}
    void ReportException(const std::exception& /*exception*/) override {}
    void SetUserID(const std::string& /*userId*/) override {}
};

} // namespace LGF
