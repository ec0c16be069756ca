#pragma once

#include "gameplay/level/BuildingSet.h"
#include "gameplay/level/ChunkType.h"
#include "gameplay/level/Theme.h"
#include "platform/math/Color.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetPaths;
class Engine;
} // namespace platform

class Level;

// The colour themes of the world and their cross-fade. The level's themes change every ten
// sections and cycle; the building sets change every hundred.
class ThemeManager {
public:
    static constexpr float THEME_TRANSITION_SECONDS = 0.5f;
    static constexpr std::string_view ASSET_NAME = "themeManager";

    // None, with an error naming the asset, when the record lacks themes or buildings.
    static std::unique_ptr<ThemeManager> FromJson(const nlohmann::json& record, std::string_view assetName = ASSET_NAME);
    static std::unique_ptr<ThemeManager> Load(const platform::AssetPaths& assets);

    // What the manager reads each frame: the engine's time and keys, the level it colours
    // (none until it exists) and the player's current section.
    void Bind(platform::Engine* engine, Level* level, const int* currentSection);
    void SetLevel(Level* level) { m_level = level; }

    const Theme& Collection() const { return m_collection; }
    const Theme& Options() const { return m_options; }
    const std::string& LockedCharacterMaterial() const { return m_lockedCharacterMaterial; }
    const std::vector<std::string>& CardPatterns() const { return m_cardPatterns; }
    const std::vector<platform::Color>& CardColors() const { return m_cardColors; }
    const std::vector<Theme>& Themes() const { return m_themes; }

    const Theme& GetThemeOfSection(int section) const;
    const Theme& GetCurrentTheme() const;
    void SetTheme(int section, bool doTransition);
    void SetTheme(const Theme& theme, bool doTransition);
    void SetOptionsTheme() { SetTheme(m_options, false); }
    void SetCollectionTheme() { SetTheme(m_collection, false); }
    void ChangeToNextTheme();
    void UpdateTheme();
    // The building template for a checkpoint kind (empty for none).
    std::string GetBuilding(int section, ChunkType type) const;

    const Theme& CurrentTheme() const { return m_currentTheme; }
    const Theme& TargetTheme() const { return m_targetTheme; }
    float TransitionTimer() const { return m_themeTransitionTimer; }
    bool IsOverridingTheme() const { return m_overridingTheme; }

    std::vector<Theme> m_themes;
    Theme m_options;
    Theme m_collection;
    std::string m_lockedCharacterMaterial;
    std::vector<std::string> m_cardPatterns;
    std::vector<platform::Color> m_cardColors;
    std::string m_testBuilding;
    std::vector<BuildingSet> m_levelBuildings;

private:
    void ApplySettled(const Theme& theme);
    bool KeyTDown() const;

    Theme m_currentTheme;
    Theme m_targetTheme;
    float m_themeTransitionTimer = 0.0f;
    bool m_overridingTheme = false;

    platform::Engine* m_engine = nullptr;
    Level* m_level = nullptr;
    const int* m_currentSection = nullptr;
};
