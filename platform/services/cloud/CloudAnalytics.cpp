/*
 * Turns analytics calls into JSON lines appended to one file, with events and user properties also
 * mirrored in memory. The collection switch gates both kinds of data at the moment of the call, so
 * what is dropped while it is off is not replayed later.
 */
#include "platform/services/cloud/CloudAnalytics.h"

namespace platform {

CloudAnalytics::CloudAnalytics(const std::filesystem::path& dataDir, SecondsClock clock)
    : m_file(dataDir / kFileName), m_clock(std::move(clock))
{
}

void CloudAnalytics::SetCollectionEnabled(bool enabled)
{
    m_collecting = enabled;
    // Written whichever way the switch goes, so the file shows where a gap in the events begins
    // and ends.
    nlohmann::ordered_json record;
    record["time"] = m_clock();
    record["kind"] = "collection";
    record["enabled"] = enabled;
    m_file.Append(record);
}

void CloudAnalytics::LogEvent(const std::string& name)
{
    LogEvent(name, {});
}

void CloudAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters)
{
    if (!m_collecting) {
        ++m_dropped;
        return;
    }
    // The clock is read once, giving the file line and the kept record the same time.
    AnalyticsEventRecord event{name, std::move(parameters), m_clock()};
    nlohmann::ordered_json record;
    record["time"] = event.time;
    record["kind"] = "event";
    record["name"] = event.name;
    auto params = nlohmann::ordered_json::object();
    // A repeated parameter name keeps its last value in the file, while the kept record holds
    // both.
    for (const auto& parameter : event.parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    record["params"] = std::move(params);
    m_file.Append(record);
    m_events.push_back(std::move(event));
}

void CloudAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    if (!m_collecting) {
        ++m_dropped;
        return;
    }
    m_userProperties[name] = value;
    nlohmann::ordered_json record;
    record["time"] = m_clock();
    record["kind"] = "user_property";
    record["name"] = name;
    record["value"] = value;
    m_file.Append(record);
}

} // namespace platform
