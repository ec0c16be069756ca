#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device's language and country, read from the environment the way POSIX locales are
// chosen: LC_ALL first, then LANG. "ko_KR.UTF-8" gives language "ko" and country "KR".
struct DeviceLocale {
    std::string language; // lower case, e.g. "zh"
    std::string country;  // upper case, e.g. "TW"; empty when the locale names none

    // language and country joined by "_", e.g. "en_US" (just the language without country)
    std::string Joined() const;

    // Reads a POSIX locale name; none for empty, "C" and "POSIX" (no language chosen).
    static std::optional<DeviceLocale> Parse(std::string_view localeName);

    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<DeviceLocale> FromEnvironment(const EnvironmentReader& getenv);
    static std::optional<DeviceLocale> FromEnvironment();
};

} // namespace platform
