/*
 * Loads the themes and building sets, picks among them by section and fades the level from one
 * theme to the next. Loading refuses a record without themes or usable buildings, which is what
 * lets the lookups index without checking for an empty list. A theme change either settles at once
 * or only sets the target and resets the timer. UpdateTheme, called each frame, then blends from
 * current to target and finally makes the target current.
 */
#include "gameplay/level/ThemeManager.h"

#include "gameplay/level/Level.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonMath.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"

#include <cmath>
#include <numbers>

namespace {

// The C++ remainder takes the sign of the value, so -1 % 3 is -1; adding the count gives 2, a
// valid index. The count must be above zero.
int NonNegativeModulo(int value, int count)
{
    const int rest = value % count;
    return rest < 0 ? rest + count : rest;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with a slow start and end.
float EaseInOutSine(float t)
{
    return (1.0f - std::cos(std::numbers::pi_v<float> * t)) * 0.5f;
}

// Returns false so that a failing check can log and return in one statement.
bool LoadError(std::string_view assetName, const std::string& what)
{
    platform::Logger::Error("ThemeManager: '" + std::string(assetName) + "' " + what);
    return false;
}

bool ReadBuildings(ThemeManager& manager, const nlohmann::json& record, std::string_view assetName)
{
    manager.m_testBuilding = record.value("m_testBuilding", std::string());
    for (const auto& set : record.value("m_levelBuildings", nlohmann::json::array())) {
        BuildingSet buildings;
        buildings.m_buildingSets = set.value("m_buildingSets", std::vector<std::string>{});
        manager.m_levelBuildings.push_back(std::move(buildings));
    }
    // A test building makes the sets optional, because GetBuilding then returns before it reaches
    // them.
    if (!manager.m_testBuilding.empty()) return true;
    if (manager.m_levelBuildings.empty()) return LoadError(assetName, "has no building sets");
    for (std::size_t i = 0; i < manager.m_levelBuildings.size(); ++i) {
        const auto& names = manager.m_levelBuildings[i].m_buildingSets;
        // The size is tested first, so both names exist when they are read.
        if (names.size() < 2 || names[0].empty() || names[1].empty())
            return LoadError(assetName, "building set " + std::to_string(i) + " lacks a building");
    }
    return true;
}

} // namespace

std::unique_ptr<ThemeManager> ThemeManager::FromJson(const nlohmann::json& record, std::string_view assetName)
{
    auto manager = std::make_unique<ThemeManager>();
    try {
        for (const auto& theme : record.value("m_themes", nlohmann::json::array()))
            manager->m_themes.push_back(Theme::FromJson(theme));
        if (manager->m_themes.empty()) {
            LoadError(assetName, "has no themes");
            return nullptr;
        }
        // Without this entry the options theme stays a default one, all white; the same holds for
        // the collection theme.
        if (auto it = record.find("m_options"); it != record.end()) manager->m_options = Theme::FromJson(*it);
        if (auto it = record.find("m_collection"); it != record.end()) manager->m_collection = Theme::FromJson(*it);
        manager->m_lockedCharacterMaterial = record.value("m_lockedCharacterMaterial", std::string());
        manager->m_cardPatterns = record.value("m_cardPatterns", std::vector<std::string>{});
        manager->m_cardColors = record.value("m_cardColors", std::vector<platform::Color>{});
        if (!ReadBuildings(*manager, record, assetName)) return nullptr;
    } catch (const nlohmann::json::exception& error) {
        LoadError(assetName, std::string("does not read: ") + error.what());
        return nullptr;
    }
    // Equal themes mean no fade is pending, so UpdateTheme leaves the level alone until a target
    // is set.
    manager->m_currentTheme = manager->m_themes.front();
    manager->m_targetTheme = manager->m_currentTheme;
    return manager;
}

std::unique_ptr<ThemeManager> ThemeManager::Load(const platform::AssetPaths& assets)
{
    auto record = assets.LoadSettingsJson(ASSET_NAME);
    if (!record) return nullptr;
    return FromJson(*record, ASSET_NAME);
}

void ThemeManager::Bind(platform::Engine* engine, Level* level, const int* currentSection)
{
    m_engine = engine;
    m_level = level;
    m_currentSection = currentSection;
}

// The reference points into m_themes and holds only while that list is unchanged.
const Theme& ThemeManager::GetThemeOfSection(int section) const
{
    const int count = static_cast<int>(m_themes.size());
    // With three themes, section 25 gives 25 / 10 = 2, the third theme, and section 37 gives 3,
    // which wraps to the first.
    return m_themes[static_cast<std::size_t>(NonNegativeModulo(section / 10, count))];
}

const Theme& ThemeManager::GetCurrentTheme() const
{
    return GetThemeOfSection(m_currentSection ? *m_currentSection : 0);
}

void ThemeManager::SetTheme(int section, bool doTransition)
{
    const Theme& theme = GetThemeOfSection(section);
    if (doTransition) {
        m_targetTheme = theme;
        m_themeTransitionTimer = 0.0f;
        return;
    }
    m_currentTheme = theme;
    m_targetTheme = theme;
    if (m_level) ApplySettled(theme);
}

void ThemeManager::SetTheme(const Theme& theme, bool doTransition)
{
    if (doTransition) {
        m_targetTheme = theme;
        m_themeTransitionTimer = 0.0f;
        return;
    }
    m_currentTheme = theme;
    m_targetTheme = theme;
    ApplySettled(theme);
}

void ThemeManager::ChangeToNextTheme()
{
    // A running timer means a fade is under way, so the request is dropped rather than restarting
    // it.
    if (m_themeTransitionTimer != 0.0f) return;
    int index = -1;
    for (std::size_t i = 0; i < m_themes.size(); ++i)
        if (m_themes[i].ID() == m_currentTheme.ID()) {
            index = static_cast<int>(i);
            break;
        }
    // If the current theme is not in the list, as with the options theme, the index is still -1
    // and the first theme comes next.
    m_targetTheme = m_themes[static_cast<std::size_t>(NonNegativeModulo(index + 1, static_cast<int>(m_themes.size())))];
    m_themeTransitionTimer = 0.0f;
}

bool ThemeManager::KeyTDown() const
{
    return m_engine && m_engine->GetInput().KeyDown(platform::Key::T);
}

void ThemeManager::UpdateTheme()
{
    if (KeyTDown()) {
        ChangeToNextTheme();
        m_overridingTheme = true;
    }
    if (m_currentTheme.ID() == m_targetTheme.ID()) return;
    if (m_themeTransitionTimer < THEME_TRANSITION_SECONDS) {
        // Doubling the timer stretches the half second to the range 0 to 1: at 0.25 s the eased
        // blend is 0.5.
        if (m_level) m_level->SetThemeColors(m_targetTheme, &m_currentTheme, EaseInOutSine(m_themeTransitionTimer * 2.0f));
        m_themeTransitionTimer += m_engine ? m_engine->GetTime().DeltaTime() : 0.0f;
        return;
    }
    // The last blend may stop short of 1, so the target is applied once more in full.
    m_currentTheme = m_targetTheme;
    ApplySettled(m_currentTheme);
    m_themeTransitionTimer = 0.0f;
}

void ThemeManager::ApplySettled(const Theme& theme)
{
    if (m_level) m_level->SetThemeColors(theme, nullptr, 1.0f);
}

std::string ThemeManager::GetBuilding(int section, ChunkType type) const
{
    if (!m_testBuilding.empty()) {
        const bool checkpoint = type == ChunkType::CHECKPOINT || type == ChunkType::MAJOR_CHECKPOINT_10
                                || type == ChunkType::MAJOR_CHECKPOINT_100;
        return checkpoint ? m_testBuilding : std::string();
    }
    // With two sets, section 250 gives 250 / 100 = 2, which wraps to the first set.
    const int count = static_cast<int>(m_levelBuildings.size());
    return m_levelBuildings[static_cast<std::size_t>(NonNegativeModulo(section / 100, count))].GetBuilding(type);
}
