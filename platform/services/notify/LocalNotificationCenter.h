#pragma once

#include "platform/services/ServiceClock.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // 0 none .. 4 high, 5 max
};

struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    double fireTime = 0.0; // wall-clock seconds since the epoch
};

// A local stand-in for the operating system's notifications. Pending and delivered
// notifications are kept in memory and in "notifications.json" of the data folder (with
// local fire-time texts), so a test or a person can see what would fire when. Update()
// delivers the due ones and raises the receipt event. Main thread only.
class LocalNotificationCenter {
public:
    static constexpr const char* kFileName = "notifications.json";
    using ReceivedHandler = std::function<void(const LocalNotification&)>;

    explicit LocalNotificationCenter(const std::filesystem::path& dataDir, SecondsClock clock);

    // Refuses a channel without id or name, or with an importance outside 0..5.
    bool RegisterChannel(const NotificationChannel& channel);
    // Refuses a negative id or an unregistered channel; replaces a pending one of the same id.
    bool Send(const LocalNotification& notification);
    void CancelAll();
    void SetReceivedHandler(ReceivedHandler handler) { m_onReceived = std::move(handler); }

    // Delivers the notifications whose fire time has come, earliest first; returns the count.
    std::size_t Update();

    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    const std::vector<LocalNotification>& Pending() const { return m_pending; }
    const std::vector<LocalNotification>& Delivered() const { return m_delivered; }
    const std::filesystem::path& FilePath() const { return m_file; }

    static std::string LocalTimeText(double wallSeconds);

private:
    bool HasChannel(const std::string& id) const;
    void Save() const;

    std::filesystem::path m_file;
    SecondsClock m_clock;
    std::vector<NotificationChannel> m_channels;
    std::vector<LocalNotification> m_pending;
    std::vector<LocalNotification> m_delivered;
    ReceivedHandler m_onReceived;
};

} // namespace platform
