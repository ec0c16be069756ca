#pragma once

#include <exception>
#include <functional>
#include <string>

namespace LGF {

// Lines and handled errors for the crash reports.
class ICrashReporting {
public:
    using CanTrackDelegate = std::function<bool()>;

    virtual ~ICrashReporting() = default;
    virtual void Init(CanTrackDelegate canTrackDelegate, const std::string& userId) = 0;
    virtual void ReportLog(const std::string& log) = 0;
    virtual void ReportException(const std::exception& exception) = 0;
    virtual void SetUserID(const std::string& userId) = 0;
};

} // namespace LGF
