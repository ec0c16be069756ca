/*
 * Holds the one table that ties each overlay key to its printed name and its resolution, with
 * lookups over it.
 */
#include "platform/services/ads/AdOverlayKeys.h"

#include <array>

namespace platform {

namespace {
// Order matters: when several of these keys go down in one frame, the overlay lets the earliest
// entry decide.
constexpr std::array<AdOverlayKey, 3> kKeys{{
    {SDLK_SPACE, "Space", AdResolution::Complete},
    {SDLK_BACKSPACE, "Backspace", AdResolution::CloseWithoutReward},
    {SDLK_f, "F", AdResolution::FailToShow},
}};
}

std::span<const AdOverlayKey> AdOverlayKeyMap()
{
    return kKeys;
}

std::optional<AdResolution> AdResolutionForKey(SDL_Keycode key)
{
    for (const auto& entry : kKeys)
        if (entry.key == key) return entry.resolution;
    return std::nullopt;
}

std::string_view AdResolutionName(AdResolution resolution)
{
    switch (resolution) {
    case AdResolution::Complete: return "Complete";
    case AdResolution::CloseWithoutReward: return "CloseWithoutReward";
    case AdResolution::FailToShow: return "FailToShow";
    }
    return "Unknown";
}

} // namespace platform
