/*
 * Reads the list of offered languages from JSON. Load brings in the file's text and Parse checks
 * it, keeping the entries in file order. A broken file or root gives none, while a bad code or a
 * duplicate costs only that entry, so a result can also be an empty list.
 */
#include "platform/i18n/LanguageList.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

bool LanguageList::IsValidCode(std::string_view code)
{
    // With only letters and "-" let through, a code cannot hold a dot or a path separator.
    if (code.empty() || code.size() > 16 || code.front() == '-') return false;
    for (char c : code)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

std::optional<std::vector<LanguageInfo>> LanguageList::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Logger::Error(fmt::format("Localisation: language list missing: {}", file.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::optional<std::vector<LanguageInfo>> LanguageList::Parse(std::string_view json)
{
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested first below.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("languages") || !root["languages"].is_array()) {
        Logger::Error("Localisation: language list is not valid JSON with a \"languages\" array");
        return std::nullopt;
    }

    std::vector<LanguageInfo> languages;
    for (const auto& entry : root["languages"]) {
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string()
            || !IsValidCode(entry["code"].get<std::string>())) {
            Logger::Warning(fmt::format("Localisation: language entry skipped: {}", entry.dump()));
            continue;
        }
        LanguageInfo info;
        info.code = entry["code"].get<std::string>();
        // Missing names fall back in a chain, so an entry with only the code "en" gets "en" as
        // both name and nativeName.
        info.name = entry.value("name", info.code);
        info.nativeName = entry.value("nativeName", info.name);
        info.rightToLeft = entry.value("rtl", false);
        bool duplicate = false;
        // The comparison is exact, and the first entry with a code wins.
        for (const auto& known : languages) duplicate = duplicate || known.code == info.code;
        if (duplicate) {
            Logger::Warning(fmt::format("Localisation: language listed twice: {}", info.code));
            continue;
        }
        languages.push_back(std::move(info));
    }
    return languages;
}

} // namespace platform
