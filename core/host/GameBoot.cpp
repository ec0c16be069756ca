/*
 * Takes the application from a prepared engine to a running game and turns the outcome into an
 * exit code. Run opens the settings store, installs the systems, registers the game's components
 * and instantiates the first scene. It enters the frame loop only once a game host exists. Whether
 * the settings were stored or only held in memory is remembered throughout, because it can change
 * the exit code at the end.
 */
#include "core/host/GameBoot.h"

#include "core/host/AdSdkStandIn.h"
#include "core/host/CoreComponents.h"
#include "core/host/GameLGF.h"
#include "core/host/Main.h"
#include "core/host/ServiceStandIns.h"
#include "platform/services/games/ScoresOverlay.h"
#include "core/localisation/LocalisationSystem.h"
#include "core/sound/SoundSystem.h"
#include "core/toolkit/AnimationUtils.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SqliteSettingsStore.h"

namespace LGF {

GameBoot::StoredSettings GameBoot::OpenStoredSettings(const std::optional<std::filesystem::path>& dataFolderOverride)
{
    // Both steps must succeed; a folder that cannot be prepared and a database that does not open
    // end in the same in-memory fallback.
    if (auto folder = platform::DataFolder::Prepare(dataFolderOverride)) {
        if (auto store = platform::SqliteSettingsStore::Open(*folder / platform::SqliteSettingsStore::kFileName))
            return {std::move(store), true};
    }
    platform::Logger::Error("Save: no stored settings could be opened; progress made in this run will not be kept");
    return {std::make_unique<platform::MemorySettingsStore>(), false};
}

HostEnvironment& GameBoot::Install(platform::Engine& engine, std::unique_ptr<platform::SettingsStore> store,
                                   HostEnvironment::ReachabilityCheck isReachable,
                                   const std::optional<std::filesystem::path>& dataFolder)
{
    RegisterCoreComponents(engine.GetComponents());
    AnimationUtils::InstallTweenEases(engine.Tweens());
    // The environment takes over the store, and the localisation system below reads it from there,
    // so this system has to be added first.
    auto& environment = engine.AddSystem<HostEnvironment>(std::move(store), std::move(isReachable));
    // Added before the scores overlay, which is built from these game services.
    auto& standIns = engine.AddSystem<ServiceStandIns>(dataFolder, engine.IsHeadless(), engine.GetClock());
    const platform::AssetPaths& assets = engine.Assets();
    engine.AddSystem<LocalisationSystem>(environment.Store(), *assets.Resolve("i18n"));
    engine.AddSystem<SoundSystem>(engine.IsHeadless(), *assets.Resolve("audio/bank.json"));
    // Over everything drawn before it, as the platform's screen covers the game.
    engine.AddSystem<platform::ScoresOverlay>(engine, standIns.GameServices());
    // A full-screen advert covers even that.
    engine.AddSystem<AdSdkStandIn>(engine);
    return environment;
}

bool GameBoot::LoadFirstScene(platform::Engine& engine)
{
    return engine.GetTemplates().Instantiate(FIRST_SCENE) != nullptr;
}

int GameBoot::Run(platform::Engine& engine, const GameRegistration& registerGame)
{
    std::optional<std::filesystem::path> dataFolder;
    // An empty option leaves the override unset, which selects the user's own folder.
    if (!engine.Options().dataDir.empty()) dataFolder = engine.Options().dataDir;
    StoredSettings settings = OpenStoredSettings(dataFolder);
    // Only the store is moved out of settings; its kept flag is still needed after the run. The
    // folder is prepared again here because OpenStoredSettings does not return it, and the
    // services can use it even when the settings database did not open.
    Install(engine, std::move(settings.store), nullptr, platform::DataFolder::Prepare(dataFolder));
    if (registerGame) registerGame(engine.GetComponents());
    if (!LoadFirstScene(engine)) return Main::STARTUP_FAILURE_EXIT_CODE;
    if (!GameLGF::InstanceLGF()) {
        // The bootstrap has said which template it missed; without a host nothing would run.
        Main::ReportStartupFailure(engine, "no game host after boot");
        return Main::STARTUP_FAILURE_EXIT_CODE;
    }
    const int exitCode = engine.Run();
    // With settings kept in memory, a headless run that ends with 0 returns 3 instead. A non-zero
    // code passes through unchanged, so the earlier failure is not masked, and a run with a window
    // keeps its 0.
    if (settings.kept) return exitCode;
    platform::Logger::Error("Save: the stored settings could not be opened; the progress of this run was not kept");
    if (exitCode == 0 && engine.IsHeadless()) return PROGRESS_NOT_KEPT_EXIT_CODE;
    return exitCode;
}

} // namespace LGF
