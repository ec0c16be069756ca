#pragma once

#include "platform/math/Color.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetPaths;
}

// The powerups' looks: the colours of their balls and row slots and their icons (settings
// asset "powerupManager"). What a powerup does is the character's business.
class PowerupManager {
public:
    class PowerupDefinition {
    public:
        PowerupDefinition() = default;
        PowerupDefinition(std::string id, platform::Color ballColor, std::string icon, platform::Color iconColor)
            : m_id(std::move(id)), m_ballColor(ballColor), m_icon(std::move(icon)), m_iconColor(iconColor)
        {
        }

        // Also the id of the powerup's catalogue item.
        const std::string& Id() const { return m_id; }
        platform::Color BallColor() const { return m_ballColor; }
        // The asset name of the icon's sprite.
        const std::string& Icon() const { return m_icon; }
        platform::Color IconColor() const { return m_iconColor; }

        std::string m_id;
        platform::Color m_ballColor = platform::Color::White();
        std::string m_icon;
        platform::Color m_iconColor = platform::Color::White();
    };

    static constexpr const char* ASSET_NAME = "powerupManager";

    PowerupManager() = default;
    explicit PowerupManager(std::vector<PowerupDefinition> powerups) : m_powerups(std::move(powerups)) {}

    // {"m_powerups": [{"m_id", "m_ballColor", "m_icon", "m_iconColor"}]}; none (logged) when
    // the record is not of that shape.
    static std::unique_ptr<PowerupManager> FromJson(const nlohmann::json& record);
    // The settings asset; none (logged) when it is missing or broken.
    static std::unique_ptr<PowerupManager> Load(const platform::AssetPaths& assets);

    // The first definition with the id; none, with an error line, when there is none.
    const PowerupDefinition* GetPowerup(std::string_view id) const;
    const std::vector<PowerupDefinition>& Powerups() const { return m_powerups; }

private:
    std::vector<PowerupDefinition> m_powerups;
};
