#pragma once

#include "platform/services/CallbackDispatcher.h"
#include "platform/services/ServiceClock.h"
#include "platform/services/cloud/RemoteValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

enum class LastFetchStatus { None, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
enum class FetchTaskResult { Completed, Faulted, Cancelled };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::None;
    FetchFailureReason reason = FetchFailureReason::None;
    double throttledEndTime = 0.0; // wall-clock seconds; set with reason Throttled
    double fetchTime = 0.0;        // wall-clock seconds of the last successful fetch
};

// What the next fetch does (the service's answer is normally Success).
enum class FetchScript {
    Success,   // values read from the local file; task completed
    Error,     // status Failure, reason Error; task faulted
    Throttled, // status Failure, reason Throttled until now + throttle seconds; task faulted
    Pending,   // the task ends cancelled while the service still reports Pending
    Cancelled, // status Failure, reason Error; task cancelled
};

std::string_view LastFetchStatusName(LastFetchStatus status);
std::string_view FetchTaskResultName(FetchTaskResult result);

// The cloud remote-configuration service. Remote values come from a local JSON file (an
// object of key -> value; text values are kept as they are, other values as compact JSON
// text). A fetch runs on the service's worker thread and its continuation is called there;
// everything else is called on the main thread.
class CloudRemoteConfig {
public:
    using FetchContinuation = std::function<void(FetchTaskResult)>;

    explicit CloudRemoteConfig(std::filesystem::path valuesFile, SecondsClock clock);
    ~CloudRemoteConfig();
    CloudRemoteConfig(const CloudRemoteConfig&) = delete;
    CloudRemoteConfig& operator=(const CloudRemoteConfig&) = delete;

    void SetDefaults(std::map<std::string, std::string> defaults);
    // Scripts the next fetch; later fetches answer Success again.
    void ScriptNextFetch(FetchScript script, double throttleSeconds = 3600.0);

    // Values fetched successfully less than cacheExpirySeconds ago are served from the cache;
    // a fetch during a throttle fails as throttled.
    void FetchAsync(double cacheExpirySeconds, FetchContinuation continuation);
    FetchInfo Info() const;
    // Makes the last fetched values the active ones; false when there was nothing new.
    bool Activate();
    RemoteValue GetValue(const std::string& key) const;

    std::size_t FileReads() const;
    void WaitForFetches() { m_worker->WaitIdle(); }

private:
    FetchTaskResult RunFetch(double cacheExpirySeconds, double now);
    bool ReadValuesFile(std::map<std::string, std::string>& values) const;

    const std::filesystem::path m_valuesFile;
    SecondsClock m_clock;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_defaults;
    std::map<std::string, std::string> m_fetched;
    std::map<std::string, std::string> m_active;
    bool m_fetchedNotActivated = false;
    bool m_hasCache = false;
    FetchScript m_nextScript = FetchScript::Success;
    double m_nextThrottleSeconds = 0.0;
    FetchInfo m_info;
    std::size_t m_fileReads = 0;
    std::unique_ptr<CallbackDispatcher> m_worker; // last: joined first
};

} // namespace platform
