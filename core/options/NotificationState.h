#pragma once

#include <cstdint>

namespace LGF {

// Whether the player allowed local notifications, saved as its integer. Anything but
// UNREQUESTED means the player has answered.
enum class NotificationState : std::int32_t {
    UNREQUESTED = 0,
    ACCEPTED = 1,
    DECLINED_NEVER_REQUESTED = 2,
    DECLINED_REQUESTED = 3,
};

} // namespace LGF
