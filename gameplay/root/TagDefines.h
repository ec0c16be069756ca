#pragma once

#include <string_view>

// Collider tags the character and the collection look for.
struct TagDefines {
    static constexpr std::string_view SCARE = "Scare";
    static constexpr std::string_view PICKUP = "Pickup";
    static constexpr std::string_view PLAYER = "Player";
};
