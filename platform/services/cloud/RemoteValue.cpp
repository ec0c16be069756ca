/*
 * Interprets a configuration text as a boolean and names where a value came from. The boolean
 * reading has three outcomes, so callers can tell an explicit false from a text that is neither.
 */
#include "platform/services/cloud/RemoteValue.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

std::optional<bool> RemoteValue::AsBool() const
{
    std::string lower = text;
    // Taking unsigned char matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 6> trueTexts{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> falseTexts{"0", "false", "f", "no", "n", "off", ""};
    // The whole text must match; " true" with a leading space gives no value.
    if (std::find(trueTexts.begin(), trueTexts.end(), lower) != trueTexts.end()) return true;
    if (std::find(falseTexts.begin(), falseTexts.end(), lower) != falseTexts.end()) return false;
    return std::nullopt;
}

std::string_view RemoteValueSourceName(RemoteValueSource source)
{
    switch (source) {
    case RemoteValueSource::Static: return "Static";
    case RemoteValueSource::Default: return "Default";
    case RemoteValueSource::Remote: return "Remote";
    }
    return "Unknown";
}

} // namespace platform
