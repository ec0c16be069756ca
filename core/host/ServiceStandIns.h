#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/EngineSystem.h"
#include "platform/services/cloud/CloudAnalytics.h"
#include "platform/services/cloud/CloudCrashLog.h"
#include "platform/services/cloud/CloudDependencyCheck.h"
#include "platform/services/cloud/CloudRemoteConfig.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/games/GameServicePlatform.h"
#include "platform/services/notify/LocalNotificationCenter.h"
#include "platform/services/review/InAppReviewFlow.h"

#include <filesystem>
#include <optional>

namespace LGF {

// What the phone's SDKs would be, here as the platform's local stand-ins, installed on the
// engine beside the host environment. Their files live in the data folder; without one a
// folder of this run's own is used and removed with the system. Steps what must be answered
// on the main thread once a frame. Addresses are opened on the desktop only in a window;
// headless runs and tests record them. Their times (kept scores, events, fire times, the
// remote values' cache) are read on the engine's clock, which must outlive them.
class ServiceStandIns final : public platform::EngineSystem {
public:
    static constexpr const char* REMOTE_CONFIG_FILE = "remote_config.json";

    ServiceStandIns(const std::optional<std::filesystem::path>& dataFolder, bool headless, const platform::Clock& clock);
    ~ServiceStandIns() override;
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

    platform::CloudDependencyCheck& DependencyCheck() { return m_dependencyCheck; }
    platform::CloudAnalytics& Analytics() { return m_analytics; }
    platform::CloudCrashLog& CrashLog() { return m_crashLog; }
    platform::CloudRemoteConfig& RemoteConfig() { return m_remoteConfig; }
    platform::GameServicePlatform& GameServices() { return m_gameServices; }
    platform::LocalNotificationCenter& Notifications() { return m_notifications; }
    platform::InAppReviewFlow& Review() { return m_review; }
    platform::DeviceBridge& Device() { return m_device; }

    void FrameUpdate(float scaledDelta, float unscaledDelta) override;

private:
    std::filesystem::path MakeRunFolder() const;

    bool m_ownsFolder = false;
    std::filesystem::path m_folder;
    platform::CloudDependencyCheck m_dependencyCheck;
    platform::CloudAnalytics m_analytics;
    platform::CloudCrashLog m_crashLog;
    platform::CloudRemoteConfig m_remoteConfig; // its fetch worker is joined before the folder goes
    platform::GameServicePlatform m_gameServices;
    platform::LocalNotificationCenter m_notifications;
    platform::InAppReviewFlow m_review;
    platform::DeviceBridge m_device;
};

} // namespace LGF
