#pragma once

#include "core/options/NotificationState.h"
#include "platform/time/DateTime.h"
#include "services/notifications/NotificationInfo.h"
#include "services/notifications/NotificationRegistration.h"
#include "services/notifications/NotificationSettings.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
class Clock;
class LocalNotificationCenter;
}

namespace LGF {

class ITimeManager;
class PlayerOptions;

// The game's local notifications: sources register under an id with a priority; each time
// the player leaves the app everything pending is cancelled and, when the player accepted
// notifications, each source is asked in priority order and its notification is moved into
// the daytime window and handed to the device. Also keeps the permission state in the options.
class NotificationManager {
public:
    using NotificationInfo = LGF::NotificationInfo;
    using NotificationRegistration = LGF::NotificationRegistration;
    using Span = NotificationInfo::Span;

    static constexpr int MIN_PUSH_HOUR = 8;
    static constexpr int MAX_PUSH_HOUR = 21;
    static constexpr int CHANNEL_IMPORTANCE_HIGH = 4;

    NotificationManager(platform::LocalNotificationCenter& center, PlayerOptions& options, const ITimeManager& time,
                        const platform::Clock& clock);

    // Throws on a channel with an empty field: broken content stops the start-up.
    void Init(const std::optional<NotificationSettings>& settings);
    void RegisterNotification(std::int32_t id, std::int32_t priority,
                              NotificationRegistration::SetNotificationCallback notificationSetCallback);
    void SetUpLocalNotifications();
    void SetNotificationsEnabledFromPrompt(bool accepted);
    void SetNotificationsEnabledFromToggle(bool enable);
    void NotificationClearPending();

    // The span from now to the first moment from now + `timeTillPush` inside 08:00-21:59
    // local time, by the host's clock.
    static Span AdjustPushToReasonableTime(Span timeTillPush);
    static Span AdjustPushToReasonableTime(Span timeTillPush, platform::DateTime now);

    bool HasNotificationId(std::int32_t id) const;
    bool NotificationPermissionsGranted() const { return false; }
    bool SupportsNotifications() const { return true; }
    void Destroy() {}
    void NotificationClearCurrent() {}
    void ShowNotificationsHowTo() {}

    const std::vector<NotificationRegistration>& Registrations() const { return m_notificationRegistrations; }

private:
    void SetNotificationState(NotificationState state);
    void RegisterWithOs();
    void PrepareNotifications(platform::DateTime now);
    void SetNotifications();
    void PlatformSetNotification(std::int32_t id, const std::string& bodyText, const std::string& actionText,
                                 const std::string& sound, const std::string& icon, int numBadges, Span timeTillFire);
    // Spans that make no calendar time are not sent.
    static bool IsSendable(Span timeTillFire, platform::DateTime now);

    platform::LocalNotificationCenter& m_center;
    PlayerOptions& m_options;
    const ITimeManager& m_time;
    const platform::Clock& m_clock;
    std::vector<NotificationRegistration> m_notificationRegistrations;
    std::optional<NotificationSettings> m_settings;
};

} // namespace LGF
