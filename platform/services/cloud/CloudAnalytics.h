#pragma once

#include "platform/services/JsonLinesFile.h"
#include "platform/services/ServiceClock.h"
#include "platform/services/cloud/AnalyticsParameter.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct AnalyticsEventRecord {
    std::string name;
    std::vector<AnalyticsParameter> parameters; // in the order given
    double time = 0.0;
};

// The cloud service's analytics: events and user properties while collection is on,
// written as JSON lines to "analytics.jsonl" in the data folder and kept in memory.
// With collection off, events and properties are dropped (and counted). Main thread only.
class CloudAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit CloudAnalytics(const std::filesystem::path& dataDir, SecondsClock clock);

    void SetCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return m_collecting; }
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);
    void SetUserProperty(const std::string& name, const std::string& value);

    const std::vector<AnalyticsEventRecord>& Events() const { return m_events; }
    const std::map<std::string, std::string>& UserProperties() const { return m_userProperties; }
    std::size_t Dropped() const { return m_dropped; }
    const std::filesystem::path& FilePath() const { return m_file.Path(); }

private:
    JsonLinesFile m_file;
    SecondsClock m_clock;
    bool m_collecting = true;
    std::vector<AnalyticsEventRecord> m_events;
    std::map<std::string, std::string> m_userProperties;
    std::size_t m_dropped = 0;
};

} // namespace platform
