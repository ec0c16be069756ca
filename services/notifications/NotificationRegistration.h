#pragma once

#include "services/notifications/NotificationInfo.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace LGF {

// One source of a notification: asked at each focus loss for what to send under its id.
struct NotificationRegistration {
    using SetNotificationCallback = std::function<std::optional<NotificationInfo>()>;

    std::int32_t priority = 0;
    std::int32_t id = 0;
    SetNotificationCallback SetNotification;
    std::optional<NotificationInfo> currentNotification;
};

} // namespace LGF
