#include "core/host/GameBoot.h"

#include "core/host/CoreComponents.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SqliteSettingsStore.h"

#include <fmt/format.h>

#include <system_error>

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

void GameBoot::UseAssetTemplates(platform::Engine& engine, const platform::AssetPaths& assets)
{
    engine.GetTemplates().SetLoader([assets](std::string_view name) -> std::optional<nlohmann::json> {
        const std::string resource = std::string(TEMPLATE_FOLDER) + std::string(name) + ".json";
        auto path = assets.Resolve(resource);
        std::error_code error;
        if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
        auto text = assets.ReadText(resource);
        if (!text) return std::nullopt;
        auto tree = nlohmann::json::parse(*text, nullptr, false);
        if (tree.is_discarded()) {
            platform::Logger::Error(fmt::format("Resource: template '{}' is not JSON", name));
            return std::nullopt;
        }
        return tree;
    });
}

HostEnvironment& GameBoot::Install(platform::Engine& engine, std::unique_ptr<platform::SettingsStore> store,
                                   platform::AssetPaths assets, HostEnvironment::ReachabilityCheck isReachable)
{
    RegisterCoreComponents(engine.GetComponents());
    UseAssetTemplates(engine, assets);
    return engine.AddSystem<HostEnvironment>(std::move(store), std::move(assets), std::move(isReachable));
}

bool GameBoot::LoadFirstScene(platform::Engine& engine)
{
    return engine.GetTemplates().Instantiate(FIRST_SCENE) != nullptr;
}

int GameBoot::Run(platform::Engine& engine)
{
    std::optional<std::filesystem::path> dataFolder;
    if (!engine.Options().dataDir.empty()) dataFolder = engine.Options().dataDir;
    Install(engine, OpenStoredSettings(dataFolder), platform::AssetPaths());
    if (!LoadFirstScene(engine)) return 1;
    return engine.Run();
}

} // namespace LGF
