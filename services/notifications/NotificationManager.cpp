/*
 * Collects notification sources and, on each SetUpLocalNotifications, replaces whatever is pending
 * on the device with a fresh set. Each source is asked for a notification, its delay is checked
 * and moved into the daytime hours, and the result is parked in the registration until
 * SetNotifications sends it. Init must come before the sources register, because it empties the
 * list. The player's stored choice decides whether anything is sent, and the prompt and toggle
 * methods update that choice.
 */
#include "services/notifications/NotificationManager.h"

#include "core/debug/Logging.h"
#include "core/host/GameLGF.h"
#include "core/options/PlayerOptions.h"
#include "core/time/ITimeManager.h"
#include "platform/engine/Clock.h"
#include "platform/services/notify/LocalNotificationCenter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace LGF {

namespace {

// The last tick of 9999-12-31, the calendar's end.
constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

} // namespace

NotificationManager::NotificationManager(platform::LocalNotificationCenter& center, PlayerOptions& options,
                                         const ITimeManager& time, const platform::Clock& clock)
    : m_center(center), m_options(options), m_time(time), m_clock(clock)
{
}

void NotificationManager::Init(const std::optional<NotificationSettings>& settings)
{
    m_settings = settings;
    if (!m_settings) Logging::LogError("Notifications: Settings is Null");
    // Starting again begins from nothing: pending notifications are cancelled and sources have to
    // register anew. Without settings registration still works, but SetUpLocalNotifications will
    // send nothing.
    NotificationClearPending();
    m_notificationRegistrations.clear();
    if (m_settings) {
        const NotificationSettings::Android& channel = m_settings->android;
        if (channel.channelId.empty() || channel.channelName.empty() || channel.channelDescription.empty())
            throw std::runtime_error(
                "Notifications: Channel settings are invalid. All params need to be set. See LGF mananger/Misc");
        m_center.RegisterChannel({channel.channelId, channel.channelName, channel.channelDescription, CHANNEL_IMPORTANCE_HIGH});
    }
    // A notification arriving while the game runs changes nothing.
    m_center.SetReceivedHandler([](const platform::LocalNotification&) {});
}

void NotificationManager::RegisterNotification(std::int32_t id, std::int32_t priority,
                                               NotificationRegistration::SetNotificationCallback notificationSetCallback)
{
    // Bad input is logged and dropped, not thrown. For a duplicate id the first registration
    // stays.
    if (!notificationSetCallback || id < 0) {
        Logging::LogError("Notifications: Invalid Registration id:" + std::to_string(id));
        return;
    }
    if (HasNotificationId(id)) {
        Logging::LogError("Notifications: Duplicate id:" + std::to_string(id));
        return;
    }
    m_notificationRegistrations.push_back({priority, id, std::move(notificationSetCallback), std::nullopt});
    // Lower numbers are asked first. The stable sort keeps registration order among equals:
    // priorities 5, 1, 5 become 1, 5, 5 with the earlier 5 still ahead.
    std::stable_sort(m_notificationRegistrations.begin(), m_notificationRegistrations.end(),
                     [](const NotificationRegistration& a, const NotificationRegistration& b) { return a.priority < b.priority; });
}

bool NotificationManager::HasNotificationId(std::int32_t id) const
{
    return std::any_of(m_notificationRegistrations.begin(), m_notificationRegistrations.end(),
                       [id](const NotificationRegistration& registration) { return registration.id == id; });
}

void NotificationManager::NotificationClearPending() { m_center.CancelAll(); }

void NotificationManager::SetUpLocalNotifications()
{
    // Cancelling comes before the permission check, so a player who has since declined also loses
    // what was scheduled earlier.
    NotificationClearPending();
    if (m_options.Notifications() != NotificationState::ACCEPTED) return;
    // Without settings there is no channel to send on.
    if (!m_settings) return;
    PrepareNotifications(m_time.NowSystem());
    Logging::LogAlways("Calling Set Notifications");
    SetNotifications();
}

void NotificationManager::PrepareNotifications(platform::DateTime now)
{
    for (NotificationRegistration& registration : m_notificationRegistrations) {
        std::optional<NotificationInfo> notification = registration.SetNotification();
        // Clears any leftover from an earlier pass, so a source that now returns nothing, or an
        // unusable delay, has nothing sent.
        registration.currentNotification.reset();
        if (!notification) continue;
        if (!IsSendable(notification->timeTillFire, now)) {
            Logging::LogError("Notifications: time till fire out of range for id:" + std::to_string(registration.id));
            continue;
        }
        notification->timeTillFire = AdjustPushToReasonableTime(notification->timeTillFire, now);
        registration.currentNotification = std::move(notification);
    }
}

void NotificationManager::SetNotifications()
{
    for (NotificationRegistration& registration : m_notificationRegistrations) {
        if (!registration.currentNotification) continue;
        const NotificationInfo& notification = *registration.currentNotification;
        // Reads m_settings unchecked, relying on SetUpLocalNotifications having returned early
        // when it is empty.
        PlatformSetNotification(registration.id, notification.body, notification.action, notification.sound,
                                m_settings->icon, 0, notification.timeTillFire);
        registration.currentNotification.reset();
    }
}

bool NotificationManager::IsSendable(Span timeTillFire, platform::DateTime now)
{
    const double seconds = timeTillFire.count();
    if (!std::isfinite(seconds)) return false;
    // Within the calendar, counted in ticks as double first so nothing overflows.
    const double fireTicks = static_cast<double>(now.Ticks()) + seconds * platform::TimeSpan::TicksPerSecond;
    // The day held back at the top leaves room for AdjustPushToReasonableTime, which may move a
    // late evening time to the next morning. A negative delay passes as long as the resulting
    // moment is not before tick zero.
    return fireTicks >= 0.0 && fireTicks <= static_cast<double>(MAX_TICKS) - platform::TimeSpan::TicksPerDay;
}

NotificationManager::Span NotificationManager::AdjustPushToReasonableTime(Span timeTillPush)
{
    const ITimeManager* time = GameLGF::TimeManager();
    // Falls back to the system's own time when no host has a time manager yet.
    return AdjustPushToReasonableTime(timeTillPush, time ? time->NowSystem() : platform::DateTime::Now());
}

NotificationManager::Span NotificationManager::AdjustPushToReasonableTime(Span timeTillPush, platform::DateTime now)
{
    // Keeps the conversion to whole ticks below from overflowing; such a span comes back
    // unchanged.
    if (!IsSendable(timeTillPush, now)) return timeTillPush;
    const auto pushTicks = static_cast<std::int64_t>(timeTillPush.count() * platform::TimeSpan::TicksPerSecond);
    platform::DateTime fire = now + platform::TimeSpan(pushTicks);
    // Too early moves to 08:00 the same day: at 20:00 a delay of 6.5 hours lands on 02:30 and
    // becomes 12 hours.
    if (fire.Hour() < MIN_PUSH_HOUR) {
        fire = platform::DateTime(fire.Year(), fire.Month(), fire.Day(), MIN_PUSH_HOUR, 0, 0, 0, now.Kind());
    } else if (fire.Hour() > MAX_PUSH_HOUR) {
        // Only 22:00 and later gets here, as 21:59 still has hour 21. At 20:00 a delay of 3 hours
        // gives 23:00 and becomes 12 hours, 08:00 next day. Adding a day to the finished date,
        // instead of raising the day number, carries over month and year ends.
        fire = platform::DateTime(fire.Year(), fire.Month(), fire.Day(), MIN_PUSH_HOUR, 0, 0, 0, now.Kind()) +
               platform::TimeSpan(1, 0, 0, 0);
    } else {
        return timeTillPush;
    }
    return Span(static_cast<double>((fire - now).ticks) / platform::TimeSpan::TicksPerSecond);
}

void NotificationManager::PlatformSetNotification(std::int32_t id, const std::string& bodyText,
                                                  const std::string& actionText, const std::string& /*sound*/,
                                                  const std::string& icon, int /*numBadges*/, Span timeTillFire)
{
    Logging::LogAlways("Notifications Platform Set Notification for ID : " + std::to_string(id));
    const double now = std::chrono::duration<double>(m_clock.UtcNow().time_since_epoch()).count();
    platform::LocalNotification notification;
    notification.id = id;
    notification.channelId = m_settings->android.channelId;
    notification.title = actionText;
    notification.text = bodyText;
    notification.smallIcon = icon;
    // The delay was worked out against the time manager's clock, but as a length it can be added
    // to this UTC reading. Its fraction is dropped, so 90.7 seconds counts as 90.
    notification.fireTime = now + std::trunc(timeTillFire.count());
    // A refusal is only logged, and the remaining notifications are still sent.
    if (!m_center.Send(notification))
        Logging::LogError("Notifications: the device refused the notification for id:" + std::to_string(id));
}

void NotificationManager::SetNotificationsEnabledFromPrompt(bool accepted)
{
    // Declining the game's prompt is stored as never requested, because the device has not been
    // asked; the toggle relies on that difference later.
    SetNotificationState(accepted ? NotificationState::ACCEPTED : NotificationState::DECLINED_NEVER_REQUESTED);
}

void NotificationManager::SetNotificationsEnabledFromToggle(bool enable)
{
    // The toggle changes nothing while the prompt is unanswered, or when it matches the stored
    // choice. Switching off after acceptance stores DECLINED_REQUESTED, so switching on again
    // skips the never-asked branch.
    switch (m_options.Notifications()) {
    case NotificationState::UNREQUESTED: return;
    case NotificationState::ACCEPTED:
        if (!enable) SetNotificationState(NotificationState::DECLINED_REQUESTED);
        return;
    case NotificationState::DECLINED_NEVER_REQUESTED:
        // Never asked the device before: it is asked now, then the answer is kept.
        if (enable) {
            RegisterWithOs();
            SetNotificationState(NotificationState::ACCEPTED);
        }
        return;
    case NotificationState::DECLINED_REQUESTED:
        if (enable) SetNotificationState(NotificationState::ACCEPTED);
        return;
    }
}

void NotificationManager::SetNotificationState(NotificationState state)
{
    // The choice is stored first, and registration follows only for ACCEPTED; neither declined
    // state registers.
    m_options.SetNotifications(state);
    if (state == NotificationState::ACCEPTED) RegisterWithOs();
}

void NotificationManager::RegisterWithOs() { Logging::LogAlways("Notifications - Registering With OS"); }

} // namespace LGF
