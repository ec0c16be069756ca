#pragma once

#include "platform/data/AssetPaths.h"
#include "platform/engine/EngineSystem.h"
#include "platform/storage/SettingsStore.h"

#include <functional>
#include <memory>

namespace LGF {

// What the host takes from the machine it runs on: the stored settings, the asset folder and
// whether the device is online. Installed on the engine before the first scene loads.
class HostEnvironment final : public platform::EngineSystem {
public:
    using ReachabilityCheck = std::function<bool()>;

    HostEnvironment(std::unique_ptr<platform::SettingsStore> store, platform::AssetPaths assets,
                    ReachabilityCheck isReachable);

    platform::SettingsStore& Store() { return *m_store; }
    const platform::AssetPaths& Assets() const { return m_assets; }
    bool IsReachable() const { return m_isReachable(); }

private:
    std::unique_ptr<platform::SettingsStore> m_store;
    platform::AssetPaths m_assets;
    ReachabilityCheck m_isReachable;
};

} // namespace LGF
