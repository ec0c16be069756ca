/*
 * Holds the values of one colour theme as plain data with read accessors. FromJson writes the
 * public members directly, and ThemeManager keeps copies as the current and target theme, telling
 * them apart by id alone. A copy keeps the id of its source, so it counts as the same theme even
 * if its colours are edited afterwards.
 */
#pragma once

#include "platform/math/Color.h"

#include <nlohmann/json.hpp>

#include <string>

// One colour theme of the world: sky, water, scenery tint and fog, pillars, ripples, flags.
class Theme {
public:
    // Draws a new random id, so two themes built separately differ even when all their colours
    // match.
    Theme();

    const std::string& ID() const { return iD; }
    platform::Color Pillars() const { return m_pillars; }
    platform::Color Sky() const { return m_sky; }
    platform::Color SkyHorizon() const { return m_skyHorizon; }
    platform::Color FogColor() const { return m_fogColor; }
    platform::Color WaterHorizon() const { return m_waterHorizon; }
    platform::Color Ripples() const { return m_ripples; }
    platform::Color Water() const { return m_water; }
    platform::Color Flag() const { return m_flag; }
    // The sprite asset drawn over the sky gradient (empty: none).
    const std::string& SkyTexture() const { return m_skyTexture; }
    float SkyPower() const { return m_skyPower; }
    float Hue() const { return m_hue; }
    float HueUniformity() const { return m_hueUniformity; }
    float Saturation() const { return m_saturation; }
    float SaturationUniformity() const { return m_saturationUniformity; }
    float Value() const { return m_value; }
    float ValueUniformity() const { return m_valueUniformity; }
    float FogClose() const { return m_fogClose; }
    float FogFar() const { return m_fogFar; }

    // Members missing from the record keep their defaults; an absent id gets a new one.
    static Theme FromJson(const nlohmann::json& record);

    // Two themes sharing an id would look identical to ThemeManager, which would then skip the
    // fade between them.
    std::string iD;
    platform::Color m_pillars = platform::Color::White();
    platform::Color m_sky = platform::Color::White();
    platform::Color m_skyHorizon = platform::Color::White();
    platform::Color m_fogColor = platform::Color::White();
    platform::Color m_waterHorizon = platform::Color::White();
    platform::Color m_ripples = platform::Color::White();
    platform::Color m_water = platform::Color::White();
    platform::Color m_flag = platform::Color::White();
    // Empty by default, so a theme gets a sky texture only when its record names one.
    std::string m_skyTexture;
    float m_skyPower = 0.2f;
    float m_hue = 0.0f;
    float m_hueUniformity = 0.0f;
    float m_saturation = 0.0f;
    float m_saturationUniformity = 0.0f;
    float m_value = 0.0f;
    float m_valueUniformity = 0.0f;
    float m_fogClose = 0.0f;
    float m_fogFar = 1.0f;
};
