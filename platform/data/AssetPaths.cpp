/*
 * Turns resource names into paths under m_root and reads the files. A settings lookup runs from
 * LoadSettingsJson through ReadSettingsText and ReadText to Resolve, which asks RefusalReason. The
 * step that fails writes the log line, and the callers above it just pass the empty result on.
 */
#include "platform/data/AssetPaths.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace platform {

std::filesystem::path AssetPaths::DefaultRoot()
{
    return BOPPLE_ASSET_DIR;
}

AssetPaths::AssetPaths(std::filesystem::path root)
    : m_root(std::move(root))
{
}

std::optional<std::string_view> AssetPaths::RefusalReason(std::string_view name)
{
    if (name.empty())
        return "empty name";
    if (name.front() == '/')
        return "absolute path";
    // On Windows a back-slash also separates segments, so a ".." between two of them would escape
    // the '/' split below.
    if (name.find('\\') != std::string_view::npos)
        return "back-slash in name";
    if (name.find('\0') != std::string_view::npos)
        return "NUL byte in name";
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. After the last segment
    // start becomes size + 1, which ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return "parent segment '..'";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> AssetPaths::Resolve(std::string_view name) const
{
    if (auto reason = RefusalReason(name)) {
        Logger::Error(fmt::format("Resource: '{}' refused: {}.", name, *reason));
        return std::nullopt;
    }
    // Joining an absolute path would replace the root entirely, which is why the name is checked
    // first.
    return m_root / std::filesystem::path(name);
}

std::optional<std::string> AssetPaths::ReadText(std::string_view name) const
{
    auto path = Resolve(name);
    if (!path)
        return std::nullopt;
    std::error_code status;
    std::ifstream file;
    // Opening a directory can succeed on some platforms, so only regular files are opened. The
    // error_code overload reports trouble without throwing.
    if (std::filesystem::is_regular_file(*path, status))
        file.open(*path, std::ios::binary);
    if (!file.is_open()) {
        Logger::Error(fmt::format("Resource: '{}' not found.", name));
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        Logger::Error(fmt::format("Resource: '{}' could not be read.", name));
        return std::nullopt;
    }
    return std::move(text).str();
}

std::string AssetPaths::SettingsName(std::string_view name)
{
    return fmt::format("settings/{}.json", name);
}

std::optional<std::string> AssetPaths::ReadSettingsText(std::string_view name) const
{
    // Checked here because "settings/.json" is not empty and would pass the name check.
    if (name.empty()) {
        Logger::Error("Resource: '' refused: empty name.");
        return std::nullopt;
    }
    return ReadText(SettingsName(name));
}

std::optional<Json> AssetPaths::LoadSettingsJson(std::string_view name) const
{
    auto text = ReadSettingsText(name);
    if (!text)
        return std::nullopt;
    auto json = JsonText::Parse(*text);
    if (!json)
        Logger::Error(fmt::format("Resource: '{}' is not valid JSON.", SettingsName(name)));
    return json;
}

} // namespace platform
