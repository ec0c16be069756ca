/*
 * Builds a theme from a JSON record by starting with a default theme and overwriting the members
 * the record supplies. The JSON keys equal the member names, so renaming a key breaks existing
 * records.
 */
#include "gameplay/level/Theme.h"

#include "core/user/RandomUuid.h"
#include "platform/data/JsonMath.h"

Theme::Theme() : iD(LGF::RandomUuid::NewV4()) {}

namespace {

template <typename T>
void Read(const nlohmann::json& record, const char* name, T& field)
{
    // Null counts as missing and keeps the default, while a value of the wrong type throws;
    // ThemeManager::FromJson catches that.
    if (auto it = record.find(name); it != record.end() && !it->is_null()) field = it->get<T>();
}

} // namespace

Theme Theme::FromJson(const nlohmann::json& record)
{
    // Construction has already drawn a fresh id, which stays unless the record holds one.
    Theme theme;
    Read(record, "iD", theme.iD);
    Read(record, "m_pillars", theme.m_pillars);
    Read(record, "m_sky", theme.m_sky);
    Read(record, "m_skyHorizon", theme.m_skyHorizon);
    Read(record, "m_fogColor", theme.m_fogColor);
    Read(record, "m_waterHorizon", theme.m_waterHorizon);
    Read(record, "m_ripples", theme.m_ripples);
    Read(record, "m_water", theme.m_water);
    Read(record, "m_flag", theme.m_flag);
    Read(record, "m_skyTexture", theme.m_skyTexture);
    Read(record, "m_skyPower", theme.m_skyPower);
    Read(record, "m_hue", theme.m_hue);
    Read(record, "m_hueUniformity", theme.m_hueUniformity);
    Read(record, "m_saturation", theme.m_saturation);
    Read(record, "m_saturationUniformity", theme.m_saturationUniformity);
    Read(record, "m_value", theme.m_value);
    Read(record, "m_valueUniformity", theme.m_valueUniformity);
    Read(record, "m_fogClose", theme.m_fogClose);
    Read(record, "m_fogFar", theme.m_fogFar);
    return theme;
}
