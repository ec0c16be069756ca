/*
 * Simulates a remote configuration service in which values pass through two stages: a fetch on the
 * worker thread fills the fetched map, and a later activation copies it to the active map that
 * lookups read. Lookups fall back from active values to defaults. One mutex guards the state
 * shared by the two threads, and the fetch outcome is published through the info record. A caller
 * that wants new values must fetch, wait for the continuation, then activate.
 */
#include "platform/services/cloud/CloudRemoteConfig.h"

#include "platform/data/JsonText.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

std::string_view LastFetchStatusName(LastFetchStatus status)
{
    switch (status) {
    case LastFetchStatus::None: return "None";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
    }
    return "Unknown";
}

std::string_view FetchTaskResultName(FetchTaskResult result)
{
    switch (result) {
    case FetchTaskResult::Completed: return "Completed";
    case FetchTaskResult::Faulted: return "Faulted";
    case FetchTaskResult::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

CloudRemoteConfig::CloudRemoteConfig(std::filesystem::path valuesFile, SecondsClock clock)
    : m_valuesFile(std::move(valuesFile)),
      m_clock(std::move(clock)),
      m_worker(std::make_unique<CallbackDispatcher>(CallbackDelivery::WorkerThread))
{
}

CloudRemoteConfig::~CloudRemoteConfig()
{
    // Queued tasks hold a pointer to this object, so the worker goes before the mutex and maps
    // they use.
    m_worker.reset();
}

void CloudRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults)
{
    std::lock_guard lock(m_mutex);
    m_defaults = std::move(defaults);
}

void CloudRemoteConfig::ScriptNextFetch(FetchScript script, double throttleSeconds)
{
    std::lock_guard lock(m_mutex);
    m_nextScript = script;
    m_nextThrottleSeconds = throttleSeconds;
}

void CloudRemoteConfig::FetchAsync(double cacheExpirySeconds, FetchContinuation continuation)
{
    {
        std::lock_guard lock(m_mutex);
        // Set before the task is posted; done afterwards, it could overwrite the outcome of a
        // fetch that had already finished.
        m_info.status = LastFetchStatus::Pending;
        m_info.reason = FetchFailureReason::None;
    }
    // Stamped when asked: the clock moves on the caller's thread, so the worker never reads it.
    m_worker->Post([this, cacheExpirySeconds, now = m_clock(), continuation = std::move(continuation)] {
        // The lock is released when this returns, so the continuation may itself call methods that
        // take the mutex.
        const auto result = RunFetch(cacheExpirySeconds, now);
        if (continuation) continuation(result);
    });
}

FetchTaskResult CloudRemoteConfig::RunFetch(double cacheExpirySeconds, double now)
{
    FetchScript script;
    double throttleSeconds;
    {
        std::lock_guard lock(m_mutex);
        script = m_nextScript;
        throttleSeconds = m_nextThrottleSeconds;
        // The script is used up even if the throttle check below ends this fetch first.
        m_nextScript = FetchScript::Success;
    }
    // Held through the file read as well, so lookups and status queries on the main thread wait
    // until the fetch is done.
    std::lock_guard lock(m_mutex);
    auto fail = [&](FetchFailureReason reason, FetchTaskResult result) {
        m_info.status = LastFetchStatus::Failure;
        m_info.reason = reason;
        return result;
    };
    // A throttle set at 100 for 3600 seconds refuses fetches until 3700; one stamped exactly 3700
    // goes through. This comes before the cache check, so fresh cached values do not rescue a
    // throttled fetch.
    if (m_info.throttledEndTime > now) return fail(FetchFailureReason::Throttled, FetchTaskResult::Faulted);
    switch (script) {
    case FetchScript::Success: break;
    case FetchScript::Error: return fail(FetchFailureReason::Error, FetchTaskResult::Faulted);
    case FetchScript::Throttled:
        m_info.throttledEndTime = now + throttleSeconds;
        return fail(FetchFailureReason::Throttled, FetchTaskResult::Faulted);
    case FetchScript::Pending: return FetchTaskResult::Cancelled; // status stays Pending
    case FetchScript::Cancelled: return fail(FetchFailureReason::Error, FetchTaskResult::Cancelled);
    }
    // With a fetch at 100 and an expiry of 60, a request at 159 uses the cache and one at 160
    // reads the file.
    const bool cacheFresh = m_hasCache && now - m_info.fetchTime < cacheExpirySeconds;
    if (!cacheFresh) {
        std::map<std::string, std::string> values;
        ++m_fileReads;
        // Values are read into a local map, so a failed read leaves the earlier fetched values,
        // their time and any waiting activation as they were.
        if (!ReadValuesFile(values)) return fail(FetchFailureReason::Error, FetchTaskResult::Faulted);
        m_fetched = std::move(values);
        m_hasCache = true;
        m_info.fetchTime = now;
        m_fetchedNotActivated = true;
    }
    // A cache hit also ends here as a success, but keeps the old fetch time and gives activation
    // nothing new.
    m_info.status = LastFetchStatus::Success;
    m_info.reason = FetchFailureReason::None;
    return FetchTaskResult::Completed;
}

bool CloudRemoteConfig::ReadValuesFile(std::map<std::string, std::string>& values) const
{
    std::ifstream in(m_valuesFile, std::ios::binary);
    if (!in) {
        Logger::Info(fmt::format("Remote config simulator: no values file at {}; the service defines no keys", m_valuesFile.string()));
        // A missing file counts as a successful fetch of no keys, so activating it removes all
        // earlier remote values.
        return true;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto root = JsonText::ParseUnordered(std::move(text).str());
    if (!root || !root->is_object()) {
        Logger::Error(fmt::format("Remote config simulator: {} is not a JSON object; fetch failed", m_valuesFile.string()));
        return false;
    }
    // Text loses its JSON quotes, while the number 3 becomes "3" and true becomes "true".
    for (const auto& [key, value] : root->items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}

FetchInfo CloudRemoteConfig::Info() const
{
    std::lock_guard lock(m_mutex);
    return m_info;
}

bool CloudRemoteConfig::Activate()
{
    std::lock_guard lock(m_mutex);
    if (!m_fetchedNotActivated) return false;
    // Replaces the whole map: a key absent from the new fetch falls back to its default.
    m_active = m_fetched;
    m_fetchedNotActivated = false;
    return true;
}

RemoteValue CloudRemoteConfig::GetValue(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    if (auto it = m_active.find(key); it != m_active.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return {it->second, RemoteValueSource::Default};
    return {"", RemoteValueSource::Static};
}

std::size_t CloudRemoteConfig::FileReads() const
{
    std::lock_guard lock(m_mutex);
    return m_fileReads;
}

} // namespace platform
