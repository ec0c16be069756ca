#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <span>
#include <string_view>

namespace platform {

// How the player ends the desktop advert overlay.
enum class AdResolution { Complete, CloseWithoutReward, FailToShow };

struct AdOverlayKey {
    SDL_Keycode key;
    std::string_view keyName; // as the overlay prints it
    AdResolution resolution;
};

// Space completes, Backspace closes without reward, F fails to show.
std::span<const AdOverlayKey> AdOverlayKeyMap();
std::optional<AdResolution> AdResolutionForKey(SDL_Keycode key);
std::string_view AdResolutionName(AdResolution resolution);

} // namespace platform
