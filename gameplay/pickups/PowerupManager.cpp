/*
 * Builds the list of powerup looks from a JSON record and finds one by id with a linear search.
 * Load fetches the settings asset and passes it to FromJson, which yields a complete manager or
 * null. Pointers from GetPowerup lead into the manager's own list, so they last no longer than the
 * manager.
 */
#include "gameplay/pickups/PowerupManager.h"

#include "platform/data/AssetPaths.h"
#include "platform/data/JsonMath.h"
#include "platform/log/Logger.h"

std::unique_ptr<PowerupManager> PowerupManager::FromJson(const nlohmann::json& record)
{
    try {
        std::vector<PowerupDefinition> powerups;
        // One bad entry, such as one without m_id, throws out of the loop and drops the whole
        // list; missing colours or icons just keep their defaults.
        for (const nlohmann::json& entry : record.at("m_powerups")) {
            PowerupDefinition definition;
            definition.m_id = entry.at("m_id").get<std::string>();
            if (entry.contains("m_ballColor")) definition.m_ballColor = entry.at("m_ballColor").get<platform::Color>();
            definition.m_icon = entry.value("m_icon", std::string());
            if (entry.contains("m_iconColor")) definition.m_iconColor = entry.at("m_iconColor").get<platform::Color>();
            powerups.push_back(std::move(definition));
        }
        return std::make_unique<PowerupManager>(std::move(powerups));
    } catch (const nlohmann::json::exception& error) {
        platform::Logger::Error(std::string("Powerup: the powerup definitions are broken: ") + error.what());
        return nullptr;
    }
}

std::unique_ptr<PowerupManager> PowerupManager::Load(const platform::AssetPaths& assets)
{
    auto record = assets.LoadSettingsJson(ASSET_NAME);
    return record ? FromJson(*record) : nullptr;
}

const PowerupManager::PowerupDefinition* PowerupManager::GetPowerup(std::string_view id) const
{
    for (const PowerupDefinition& definition : m_powerups)
        if (definition.m_id == id) return &definition;
    platform::Logger::Error("Powerup: " + std::string(id) + " not found.");
    return nullptr;
}
