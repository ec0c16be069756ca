/*
 * Passes log lines, handled errors and the user id to the cloud crash log whenever CloudCommon is
 * ready. Init joins the shared start and sets the user id once it succeeds.
 */
#include "services/analytics/CrashReportingCloud.h"

#include "core/debug/Logging.h"
#include "platform/services/cloud/CloudCrashLog.h"
#include "services/analytics/CloudCommon.h"

namespace LGF {

CrashReportingCloud::CrashReportingCloud(CloudCommon& cloud, platform::CloudCrashLog& service)
    : m_cloud(cloud), m_service(service)
{
}

void CrashReportingCloud::Init(CanTrackDelegate /*canTrackDelegate*/, const std::string& userId)
{
    // The id is captured by value, since the answer may come after the caller's string is gone.
    m_cloud.InitCommon([this, userId](bool ready) {
        if (ready) SetUserID(userId);
    });
}

void CrashReportingCloud::ReportLog(const std::string& log)
{
    if (m_cloud.IsReadyToGo()) m_service.Log(log);
}

void CrashReportingCloud::ReportException(const std::exception& exception)
{
    if (m_cloud.IsReadyToGo()) m_service.RecordHandledError(exception.what());
}

void CrashReportingCloud::SetUserID(const std::string& userId)
{
    // Returning here also keeps the log line below from naming an id that was not passed on.
    if (!m_cloud.IsReadyToGo()) return;
    m_service.SetUserId(userId);
    Logging::LogAlways("Analytics - Setting user ID to : " + userId);
}

} // namespace LGF
