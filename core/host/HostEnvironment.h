#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/storage/SettingsStore.h"

#include <functional>
#include <memory>

namespace LGF {

// What the host takes from the machine it runs on: the stored settings and whether the device
// is online. Installed on the engine before the first scene loads.
class HostEnvironment final : public platform::EngineSystem {
public:
    using ReachabilityCheck = std::function<bool()>;

    // Without a check, the device's network interfaces are asked.
    HostEnvironment(std::unique_ptr<platform::SettingsStore> store, ReachabilityCheck isReachable = nullptr);

    platform::SettingsStore& Store() { return *m_store; }
    bool IsReachable() const { return m_isReachable(); }

private:
    std::unique_ptr<platform::SettingsStore> m_store;
    ReachabilityCheck m_isReachable;
};

} // namespace LGF
