#pragma once

#include <cstdint>

// What collecting a pickup gives (also Pickup::PickupType).
enum class PickupType : std::int32_t {
    SOFT_CURRENCY = 0,
    THEME_CHANGE = 1,
};
