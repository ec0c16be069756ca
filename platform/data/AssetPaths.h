#pragma once

#include "platform/data/JsonRecord.h"
#include "platform/log/Logger.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Resource names are relative paths under the asset root, with '/' between segments.
// Whatever builds a name, it is refused (with a "Resource: " log line) when it is empty,
// absolute, holds a back-slash, a NUL byte or a ".." segment, so nothing outside the root is
// ever opened.
class AssetPaths {
public:
    static std::filesystem::path DefaultRoot();

    explicit AssetPaths(std::filesystem::path root = DefaultRoot());

    const std::filesystem::path& Root() const { return m_root; }

    // Why a name is refused, or nullopt for an acceptable name. Pure; does not log.
    static std::optional<std::string_view> RefusalReason(std::string_view name);

    // The path of a resource under the root; nullopt (logged) for a refused name. Does not
    // check that the file exists.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    // The whole file; nullopt (logged) when refused, missing or unreadable.
    std::optional<std::string> ReadText(std::string_view name) const;

    // The settings asset "settings/<name>.json" as JSON; nullopt (logged) when refused,
    // missing or not JSON.
    std::optional<Json> LoadSettingsJson(std::string_view name) const;

    // The settings asset read as a record (fresh then fill); nullopt (logged) when it cannot
    // be read or does not fit the record.
    template <JsonRecordType T>
    std::optional<T> LoadSettings(std::string_view name) const
    {
        auto text = ReadSettingsText(name);
        if (!text)
            return std::nullopt;
        auto record = JsonRecord::Read<T>(*text);
        if (!record)
            Logger::Error("Resource: '" + SettingsName(name) + "' does not match its record.");
        return record;
    }

    static std::string SettingsName(std::string_view name);

private:
    std::optional<std::string> ReadSettingsText(std::string_view name) const;

    std::filesystem::path m_root;
};

} // namespace platform
