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

    // A headless run whose progress could not be kept (the stored settings would not open)
    // ends with this status once it has otherwise succeeded, so automation notices.
    static constexpr int PROGRESS_NOT_KEPT_EXIT_CODE = 3;

    struct StoredSettings {
        std::unique_ptr<platform::SettingsStore> store;
        bool kept = true; // false: settings in memory, lost at exit
    };

    // The stored settings in the data folder (the override, or the user's), or, when that
    // cannot be opened, settings kept in memory for this run after an error line.
    static StoredSettings OpenStoredSettings(const std::optional<std::filesystem::path>& dataFolderOverride);

    // The framework's components, its tween eases, the host environment and the stand-ins of
    // the phone's services on the engine. The services keep their files in `dataFolder`; with
    // none (tests), in a folder of the run's own.
    static HostEnvironment& Install(platform::Engine& engine, std::unique_ptr<platform::SettingsStore> store,
                                    HostEnvironment::ReachabilityCheck isReachable = nullptr,
                                    const std::optional<std::filesystem::path>& dataFolder = std::nullopt);

    // Loads the first scene; false (logged) when its template is missing.
    static bool LoadFirstScene(platform::Engine& engine);

    // Makes the game's own components known before the first scene loads.
    using GameRegistration = std::function<void(platform::ComponentRegistry&)>;

    // The whole application on an engine: stored settings from the engine's data folder
    // option, the game's components, the first scene, then frames until the game quits.
    // The exit code: non-zero when the first scene or the game host did not start
    // (Main::STARTUP_FAILURE_EXIT_CODE), PROGRESS_NOT_KEPT_EXIT_CODE for a headless run that
    // could not keep its progress.
    static int Run(platform::Engine& engine, const GameRegistration& registerGame = {});
};

} // namespace LGF
