/*
 * Plain data with tables that tie each member to its JSON name. Both Fields() functions return a
 * tuple of name and member pointer pairs, and the outer table lists the Android struct as one
 * nested field.
 */
#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <tuple>

namespace LGF {

// How the game's local notifications look and which channel they go on.
struct NotificationSettings {
    static constexpr const char* RESOURCE_PATH = "notificationSettings";

    struct Android {
        std::string channelId;
        std::string channelName;
        std::string channelDescription;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("channelId", &Android::channelId),
                              platform::Field("channelName", &Android::channelName),
                              platform::Field("channelDescription", &Android::channelDescription));
        }
    };

    std::string icon;
    std::string defaultSound;
    Android android;

    // These names are the keys in the stored data: changing one leaves older data unmatched,
    // whatever the member is called.
    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("icon", &NotificationSettings::icon),
                          platform::Field("defaultSound", &NotificationSettings::defaultSound),
                          platform::Field("android", &NotificationSettings::android));
    }
};

} // namespace LGF
