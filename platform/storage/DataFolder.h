#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The user's data folder, where stored settings and other per-user files live.
// Chosen in this order: an explicit override (the app's --data-dir), $XDG_DATA_HOME/bopple,
// $HOME/.local/share/bopple. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
class DataFolder {
public:
    static constexpr const char* kAppFolder = "bopple";

    // Reads one environment variable; nullopt when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // The process environment.
    static Environment ProcessEnvironment();

    // Which folder to use; nullopt (logged) when neither an override nor HOME gives one.
    static std::optional<std::filesystem::path> Choose(
        const std::optional<std::filesystem::path>& overrideFolder, const Environment& environment);

    // Chooses the folder and creates it (with its parents) when missing; nullopt (logged) when
    // it cannot be made or is not a folder.
    static std::optional<std::filesystem::path> Prepare(
        const std::optional<std::filesystem::path>& overrideFolder,
        const Environment& environment = ProcessEnvironment());
};

} // namespace platform
