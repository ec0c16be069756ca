#pragma once

#include "core/host/HostEnvironment.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {
class Engine;
class SettingsStore;
}

namespace LGF {

// How the application starts the game; the tests go through the same steps.
class GameBoot {
public:
    // The first scene: a template holding the bootstrap object.
    static constexpr std::string_view FIRST_SCENE = "Boot";

    // The stored settings in the data folder (the override, or the user's), or, when that
    // cannot be opened, settings kept in memory for this run after an error line.
    static std::unique_ptr<platform::SettingsStore> OpenStoredSettings(
        const std::optional<std::filesystem::path>& dataFolderOverride);

    // The framework's components, its tween eases, the host environment and the stand-ins of
    // the phone's services on the engine. The services keep their files in `dataFolder`; with
    // none (tests), in a folder of the run's own.
    static HostEnvironment& Install(platform::Engine& engine, std::unique_ptr<platform::SettingsStore> store,
                                    HostEnvironment::ReachabilityCheck isReachable = nullptr,
                                    const std::optional<std::filesystem::path>& dataFolder = std::nullopt);

    // Loads the first scene; false (logged) when its template is missing.
    static bool LoadFirstScene(platform::Engine& engine);

    // The whole application on an engine: stored settings from the engine's data folder
    // option, the first scene, then frames until the game quits. The exit code.
    static int Run(platform::Engine& engine);
};

} // namespace LGF
