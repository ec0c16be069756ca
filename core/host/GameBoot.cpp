#include "core/host/GameBoot.h"

#include "core/host/CoreComponents.h"
#include "core/host/ServiceStandIns.h"
#include "core/localisation/LocalisationSystem.h"
#include "core/sound/SoundSystem.h"
#include "core/toolkit/AnimationUtils.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SqliteSettingsStore.h"

namespace LGF {

std::unique_ptr<platform::SettingsStore> GameBoot::OpenStoredSettings(
    const std::optional<std::filesystem::path>& dataFolderOverride)
{
    if (auto folder = platform::DataFolder::Prepare(dataFolderOverride)) {
        if (auto store = platform::SqliteSettingsStore::Open(*folder / platform::SqliteSettingsStore::kFileName))
            return store;
    }
    platform::Logger::Error("Save: no stored settings could be opened; this run keeps its settings in memory only");
    return std::make_unique<platform::MemorySettingsStore>();
}

HostEnvironment& GameBoot::Install(platform::Engine& engine, std::unique_ptr<platform::SettingsStore> store,
                                   HostEnvironment::ReachabilityCheck isReachable,
                                   const std::optional<std::filesystem::path>& dataFolder)
{
    RegisterCoreComponents(engine.GetComponents());
    AnimationUtils::InstallTweenEases(engine.Tweens());
    auto& environment = engine.AddSystem<HostEnvironment>(std::move(store), std::move(isReachable));
    engine.AddSystem<ServiceStandIns>(dataFolder);
    engine.AddSystem<LocalisationSystem>(environment.Store());
    engine.AddSystem<SoundSystem>(engine.IsHeadless());
    return environment;
}

bool GameBoot::LoadFirstScene(platform::Engine& engine)
{
    return engine.GetTemplates().Instantiate(FIRST_SCENE) != nullptr;
}

int GameBoot::Run(platform::Engine& engine)
{
    std::optional<std::filesystem::path> dataFolder;
    if (!engine.Options().dataDir.empty()) dataFolder = engine.Options().dataDir;
    auto store = OpenStoredSettings(dataFolder);
    Install(engine, std::move(store), nullptr, platform::DataFolder::Prepare(dataFolder));
    if (!LoadFirstScene(engine)) return 1;
    return engine.Run();
}

} // namespace LGF
