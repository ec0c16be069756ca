#pragma once

#include <string_view>

struct NotificationDefines {
    enum class NotificationIds : int {
        NOTIFY_ID_NEW_ITEMS = 1,
        NOTIFY_ID_NEW_COINS = 2,
    };

    // First and last local hour in which a notification may fire.
    static constexpr int MIN_PUSH_HOUR = 8;
    static constexpr int MAX_PUSH_HOUR = 21;

    // The channel itself is described by the notification settings asset.
    static constexpr std::string_view ANDROID_CHANNEL_ID = "1";
    static constexpr std::string_view ANDROID_CHANNEL_NAME = "Bopple";
    static constexpr std::string_view ANDROID_CHANNEL_DESCRIPTION = "New heads and coins in the prize machines";
    static constexpr std::string_view NOTIFY_SOUND = "notification_sound";
    static constexpr std::string_view NOTIFY_ICON = "notify_icon";
};
