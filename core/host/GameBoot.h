#pragma once

#include "core/host/HostEnvironment.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {
class ComponentRegistry;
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

    // The framework's components, its tween eases and the host environment on the engine.
    static HostEnvironment& Install(platform::Engine& engine, std::unique_ptr<platform::SettingsStore> store,
                                    HostEnvironment::ReachabilityCheck isReachable = nullptr);

    // Loads the first scene; false (logged) when its template is missing.
    static bool LoadFirstScene(platform::Engine& engine);

    // Makes the game's own components known before the first scene loads.
    using GameRegistration = std::function<void(platform::ComponentRegistry&)>;

    // The whole application on an engine: stored settings from the engine's data folder
    // option, the game's components, the first scene, then frames until the game quits.
    // The exit code.
    static int Run(platform::Engine& engine, const GameRegistration& registerGame = {});
};

} // namespace LGF
