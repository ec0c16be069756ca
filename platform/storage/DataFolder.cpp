/*
 * Picks the per-user data folder and creates it on demand. Choose() only decides on a path, while
 * Prepare() also touches the disk. Variables are read through a passed-in function, so a caller
 * can supply its own values in place of the process environment.
 */
#include "platform/storage/DataFolder.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

// Treats a variable set to an empty string as unset, so the choice moves on to the next source.
std::optional<std::string> NonEmpty(const DataFolder::Environment& environment, const char* name)
{
    auto value = environment(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

} // namespace

DataFolder::Environment DataFolder::ProcessEnvironment()
{
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value)
            return std::nullopt;
        // Copied because later changes to the environment may overwrite the storage getenv()
        // points to.
        return std::string(value);
    };
}

std::optional<std::filesystem::path> DataFolder::Choose(
    const std::optional<std::filesystem::path>& overrideFolder, const Environment& environment)
{
    if (overrideFolder && !overrideFolder->empty())
        return *overrideFolder;
    if (auto xdg = NonEmpty(environment, "XDG_DATA_HOME")) {
        std::filesystem::path base = *xdg;
        if (base.is_absolute())
            return base / kAppFolder;
        // A relative path is not fatal; the choice falls through to HOME.
        Logger::Warning(fmt::format("Data folder: ignoring relative XDG_DATA_HOME '{}'", *xdg));
    }
    if (auto home = NonEmpty(environment, "HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
    Logger::Error("Data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir");
    return std::nullopt;
}

std::optional<std::filesystem::path> DataFolder::Prepare(
    const std::optional<std::filesystem::path>& overrideFolder, const Environment& environment)
{
    auto folder = Choose(overrideFolder, environment);
    if (!folder)
        return std::nullopt;
    std::error_code status;
    std::filesystem::create_directories(*folder, status);
    // The creation error is tested first, since is_directory() would overwrite status.
    if (status || !std::filesystem::is_directory(*folder, status)) {
        Logger::Error(fmt::format("Data folder: cannot create '{}': {}", folder->string(),
            status ? status.message() : "not a folder"));
        return std::nullopt;
    }
    return folder;
}

} // namespace platform
