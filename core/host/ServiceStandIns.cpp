/*
 * Builds the local services over one folder and one clock, then steps four of them each frame. The
 * folder is either the caller's, which is kept, or a temporary one, which the destructor deletes
 * once pending fetches have ended.
 */
#include "core/host/ServiceStandIns.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <cstdint>
#include <chrono>
#include <system_error>
#include <unistd.h>

namespace LGF {

namespace {

platform::DeviceBridgeSettings DeviceSettings(bool headless)
{
    platform::DeviceBridgeSettings settings;
    settings.urlMode = headless ? platform::UrlOpenMode::Record : platform::UrlOpenMode::Open;
    return settings;
}

} // namespace

ServiceStandIns::ServiceStandIns(const std::optional<std::filesystem::path>& dataFolder, bool headless,
                                 const platform::Clock& clock)
    : m_ownsFolder(!dataFolder),
      m_folder(dataFolder ? *dataFolder : MakeRunFolder()),
      m_analytics(m_folder, platform::SecondsOn(clock)),
      m_crashLog(m_folder, platform::SecondsOn(clock)),
      m_remoteConfig(m_folder / REMOTE_CONFIG_FILE, platform::SecondsOn(clock)),
      m_gameServices(m_folder, platform::SecondsOn(clock)),
      m_notifications(m_folder, platform::SecondsOn(clock)),
      m_device(DeviceSettings(headless))
{
}

ServiceStandIns::~ServiceStandIns()
{
    // A fetch still running could touch its file while the folder is being deleted.
    m_remoteConfig.WaitForFetches();
    if (!m_ownsFolder) return;
    // Takes the file system's errors, which would otherwise be thrown out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::filesystem::path ServiceStandIns::MakeRunFolder() const
{
    // Unique among engines of one process and among processes running at once.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The process id separates processes; the clock and this object's address separate instances
    // within one.
    auto folder = std::filesystem::temp_directory_path() /
                  fmt::format("bopple-services-{}-{}-{:x}", ::getpid(), stamp, reinterpret_cast<std::uintptr_t>(this));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A failure is only logged, and the path is returned all the same.
    if (error) platform::Logger::Error(fmt::format("Services: cannot make {}: {}", folder.string(), error.message()));
    return folder;
}

void ServiceStandIns::FrameUpdate(float /*scaledDelta*/, float /*unscaledDelta*/)
{
    m_dependencyCheck.Update();
    m_gameServices.Update();
    m_notifications.Update();
    m_review.Update();
}

} // namespace LGF
