/*
 * Runs the remote configuration on a cloud service. Init waits for the shared cloud start, which
 * leads to handing over the defaults and starting a fetch. The fetch's end only logs and raises
 * the shared flag; the base's per-frame step then calls PlatformApplyPendingFetch, which asks the
 * service how the fetch went and, on success, activates the values and passes them to the
 * consumers. Records thus change in the per-frame step and not in the fetch's own callback.
 */
#include "services/remote/RemoteConfigCloud.h"

#include "core/debug/Logging.h"
#include "services/analytics/CloudCommon.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

namespace LGF {

RemoteConfigCloud::RemoteConfigCloud(CloudCommon& cloud, platform::CloudRemoteConfig& service)
    : m_cloud(cloud), m_service(service)
{
}

void RemoteConfigCloud::Init()
{
    // The callback holds a plain `this`, so this object must still be alive when the cloud start
    // answers.
    m_cloud.InitCommon([this](bool ready) { OnCloudReady(ready); });
}

void RemoteConfigCloud::OnCloudReady(bool ready)
{
    if (!ready) {
        Logging::LogError("Remote Config: no shared cloud start; records keep their code defaults");
        m_ready = false;
        return;
    }
    m_cachTimeHours = std::chrono::hours(CACHE_HOURS);
    // The defaults are passed once, so keys registered after this point are not among them. The
    // cache time is set before the fetch because PlatformFetchConfigs reads it.
    m_service.SetDefaults(m_defaults);
    PlatformFetchConfigs();
    // Ready means that values may be asked for, not that the fetch has finished.
    m_ready = true;
}

void RemoteConfigCloud::PlatformFetchConfigs()
{
    // The service takes seconds as a double: a cache time of 2 hours becomes 7200.0.
    const double cacheSeconds = std::chrono::duration<double>(m_cachTimeHours).count();
    // Only the shared flag is captured: the fetch may end after this backend is gone.
    m_service.FetchAsync(cacheSeconds, [state = FetchFlag()](platform::FetchTaskResult result) {
        switch (result) {
        case platform::FetchTaskResult::Cancelled: Logging::LogError("Remote Config - Fetch was cancelled"); break;
        case platform::FetchTaskResult::Faulted:
            Logging::LogError("Remote Config - Fetch was Faulted. This is expected when running in the editor.");
            break;
        case platform::FetchTaskResult::Completed:
            Logging::LogAlways("Remote Config: - Fetch completed successfully!");
            break;
        }
        // Raised after a cancelled or faulted fetch too, so the main thread also gets to report
        // failures. The release order publishes the worker's earlier writes to the thread that
        // reads the flag.
        state->pendingFetchResult.store(true, std::memory_order_release);
    });
}

void RemoteConfigCloud::PlatformApplyPendingFetch()
{
    m_ready = true;
    // Cleared before the status is read: a fetch that ends in between raises the flag again and is
    // handled next frame, whereas clearing afterwards would lose it.
    ClearPendingFetch();
    const platform::FetchInfo info = m_service.Info();
    switch (info.status) {
    case platform::LastFetchStatus::Success: ApplySuccess(); break;
    case platform::LastFetchStatus::Failure:
        if (info.reason == platform::FetchFailureReason::Throttled)
            Logging::LogAlways("Remote Config - Fetch throttled until " + FormatLocalTime(info.throttledEndTime));
        else if (info.reason == platform::FetchFailureReason::Error)
            Logging::LogAlways("Remote Config - Fetch failed for unknown reason");
        break;
    case platform::LastFetchStatus::Pending: Logging::LogAlways("Remote Config - Latest Fetch call still pending."); break;
    case platform::LastFetchStatus::None: break;
    }
}

void RemoteConfigCloud::ApplySuccess()
{
    Logging::LogAlways("Remote Config - SUCCESS! Pulled Remote Config Data");
    // Activation comes before the walk, so that the values read there are those just fetched.
    m_service.Activate();
    UpdateConsumers([this](const std::string& key, std::string& text) {
        platform::RemoteValue value = m_service.GetValue(key);
        // A value from any other source is not passed on, so the consumer is not called and keeps
        // what it already has.
        if (value.source != platform::RemoteValueSource::Remote) return false;
        text = std::move(value.text);
        return true;
    });
}

bool RemoteConfigCloud::GetRemoteValueBool(const std::string& key, bool fallback) const
{
    if (!m_ready) return fallback;
    // The fallback also covers a value that does not read as a bool.
    return m_service.GetValue(key).AsBool().value_or(fallback);
}

std::string RemoteConfigCloud::FormatLocalTime(double wallSeconds)
{
    // Floor rounds down on both sides of zero: 1.9 gives 1 and -0.5 gives -1, where a bare cast
    // would give 0.
    const auto seconds = static_cast<std::time_t>(std::floor(wallSeconds));
    std::tm local{};
    // A time that cannot be turned into a calendar date is shown as the raw number, so the log
    // line still says something.
    if (!localtime_r(&seconds, &local)) return fmt::format("{}", wallSeconds);
    // The format needs 19 characters for a four-digit year, plus the terminator.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

} // namespace LGF
