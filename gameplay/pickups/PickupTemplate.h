#pragma once

#include "core/entities/EntityTemplateBase.h"
#include "gameplay/pickups/PickupType.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ComponentRegistry;
class Sprite;
} // namespace platform

// One look of a pickup: what it gives and its animation frames. Its name ("softCurrency",
// "pickupPrize", "pickupTheme") picks the pickup's effects and sounds.
class PickupTemplate : public LGF::Entities::EntityTemplateBase {
public:
    static constexpr const char* SOFT_CURRENCY = "softCurrency";
    static constexpr const char* PRIZE = "pickupPrize";
    static constexpr const char* THEME = "pickupTheme";
    // How large a frame is drawn at most, in screen pixels.
    static constexpr int FRAME_PIXELS = 160;

    static void Register(platform::ComponentRegistry& registry);

    PickupType Type() const { return pickupType; }
    // The frames, loaded on first use; a frame that is missing stays none (logged).
    const std::vector<std::shared_ptr<platform::Sprite>>& Sprites();

    PickupType pickupType = PickupType::SOFT_CURRENCY;
    // Asset names of the animation frames.
    std::vector<std::string> m_sprites;

private:
    std::vector<std::shared_ptr<platform::Sprite>> m_loadedSprites;
    bool m_spritesLoaded = false;
};
