#pragma once

#include "platform/i18n/LanguageInfo.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The languages file ("languages.json"): {"languages": [{"code", "name", "nativeName", "rtl"}]}
// in the order the language screen lists them. Bad entries are skipped with a log line.
class LanguageList {
public:
    static std::optional<std::vector<LanguageInfo>> Load(const std::filesystem::path& file);
    static std::optional<std::vector<LanguageInfo>> Parse(std::string_view json);

    // Codes become file names, so only letters and "-" are accepted ("en", "zh-TW").
    static bool IsValidCode(std::string_view code);
};

} // namespace platform
