#pragma once

#include "platform/services/JsonLinesFile.h"
#include "platform/services/cloud/CloudAnalytics.h"

#include <string>
#include <vector>

namespace services_tests {

// The user properties the analytics file holds, as "name=value" in the order they were set.
inline std::vector<std::string> PropertiesInFile(const platform::CloudAnalytics& analytics)
{
    std::vector<std::string> found;
    for (const auto& record : platform::JsonLinesFile::ReadAll(analytics.FilePath()))
        if (record.value("kind", "") == "user_property")
            found.push_back(record.value("name", "") + "=" + record.value("value", ""));
    return found;
}

inline std::vector<std::string> EventNames(const platform::CloudAnalytics& analytics)
{
    std::vector<std::string> names;
    for (const auto& event : analytics.Events()) names.push_back(event.name);
    return names;
}

} // namespace services_tests
