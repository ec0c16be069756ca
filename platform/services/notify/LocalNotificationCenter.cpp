/*
 * Simulates scheduled notifications: a channel is registered, Send() queues a notification on it,
 * and Update() moves those that have come due from pending to delivered and reports each to the
 * handler. Changes to the three lists are followed by a rewrite of the JSON document. The class
 * does not read that file back, so a new object starts with empty lists.
 */
#include "platform/services/notify/LocalNotificationCenter.h"

#include "platform/log/Logger.h"
#include "platform/services/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

LocalNotificationCenter::LocalNotificationCenter(const std::filesystem::path& dataDir, SecondsClock clock)
    : m_file(dataDir / kFileName), m_clock(std::move(clock))
{
}

bool LocalNotificationCenter::RegisterChannel(const NotificationChannel& channel)
{
    if (channel.id.empty() || channel.name.empty() || channel.importance < 0 || channel.importance > 5) {
        Logger::Error(fmt::format("Notifications simulator: channel '{}' refused: it needs an id, a name and an importance 0..5",
                                  channel.id));
        return false;
    }
    // Registering a known id again overwrites the channel in place, so ids stay unique and the
    // order of the list is kept.
    auto same = std::find_if(m_channels.begin(), m_channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (same != m_channels.end())
        *same = channel;
    else
        m_channels.push_back(channel);
    Save();
    return true;
}

bool LocalNotificationCenter::Send(const LocalNotification& notification)
{
    if (notification.id < 0 || !HasChannel(notification.channelId)) {
        Logger::Error(fmt::format("Notifications simulator: notification {} refused: {}", notification.id,
                                  notification.id < 0 ? "negative id" : "channel '" + notification.channelId + "' is not registered"));
        return false;
    }
    // Removing first keeps at most one pending notification per id. The replacement goes to the
    // end of the list, and delivered ones with the same id are left alone.
    std::erase_if(m_pending, [&](const auto& n) { return n.id == notification.id; });
    m_pending.push_back(notification);
    Logger::Info(fmt::format("Notifications simulator: {} '{}' will fire at {}", notification.id, notification.title,
                             LocalTimeText(notification.fireTime)));
    Save();
    return true;
}

void LocalNotificationCenter::CancelAll()
{
    if (m_pending.empty()) return;
    m_pending.clear();
    Save();
}

std::size_t LocalNotificationCenter::Update()
{
    // The clock is read once so that the copy and the erase below use the same limit. With a
    // second, later reading, a notification could be erased without being delivered.
    const double now = m_clock();
    std::vector<LocalNotification> due;
    for (const auto& n : m_pending)
        if (n.fireTime <= now) due.push_back(n);
    if (due.empty()) return 0;
    std::erase_if(m_pending, [&](const auto& n) { return n.fireTime <= now; });
    // Equal fire times keep their sending order. With times 30, 10, 20 and now at 20, this
    // delivers 10 then 20, and 30 stays pending.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    m_delivered.insert(m_delivered.end(), due.begin(), due.end());
    Save();
    // The lists are already updated and saved, and the loop runs over the local copy, so a handler
    // may call Send() or CancelAll(). Anything it sends waits for a later Update().
    for (const auto& n : due)
        if (m_onReceived) m_onReceived(n);
    return due.size();
}

bool LocalNotificationCenter::HasChannel(const std::string& id) const
{
    return std::any_of(m_channels.begin(), m_channels.end(), [&](const auto& c) { return c.id == id; });
}

std::string LocalNotificationCenter::LocalTimeText(double wallSeconds)
{
    // Rounds down also before the epoch: -0.5 becomes -1, where a plain cast would give 0.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(wallSeconds));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void LocalNotificationCenter::Save() const
{
    auto list = [](const std::vector<LocalNotification>& notifications) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& n : notifications)
            array.push_back({{"id", n.id}, {"channel", n.channelId}, {"title", n.title}, {"text", n.text},
                             {"icon", n.smallIcon}, {"fireTime", n.fireTime}, {"fireTimeLocal", LocalTimeText(n.fireTime)}});
        return array;
    };
    nlohmann::ordered_json document;
    // This reference points into the document, whose ordered object may move its members when a
    // key is added, so the channels are filled before "pending" and "delivered" are set.
    auto& channels = document["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : m_channels)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    document["pending"] = list(m_pending);
    document["delivered"] = list(m_delivered);
    JsonFile::Write(m_file, document);
}

} // namespace platform
