/*
 * Looks up named material parameters, trying the material's own set, then the optional globals,
 * then a default. The maps use a transparent comparison, so a string_view is searched without
 * building a string.
 */
#include "platform/video/Material.h"

namespace platform {

std::optional<float> MaterialParameters::FindFloat(std::string_view name) const
{
    auto it = m_floats.find(name);
    if (it == m_floats.end()) return std::nullopt;
    return it->second;
}

std::optional<Color> MaterialParameters::FindColor(std::string_view name) const
{
    auto it = m_colors.find(name);
    if (it == m_colors.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<Texture> MaterialParameters::FindTexture(std::string_view name) const
{
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

float Material::GetFloat(std::string_view name, float fallback, const MaterialParameters* globals) const
{
    // This tests whether a value is present, not what it is, so a stored 0 still wins over the
    // globals.
    if (auto own = m_params.FindFloat(name)) return *own;
    if (globals)
        if (auto global = globals->FindFloat(name)) return *global;
    return fallback;
}

Color Material::GetColor(std::string_view name, Color fallback, const MaterialParameters* globals) const
{
    if (auto own = m_params.FindColor(name)) return *own;
    if (globals)
        if (auto global = globals->FindColor(name)) return *global;
    return fallback;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name, const MaterialParameters* globals) const
{
    // A null texture stored under the name counts as absent here, so the lookup moves on to the
    // globals.
    if (auto own = m_params.FindTexture(name)) return own;
    return globals ? globals->FindTexture(name) : nullptr;
}

} // namespace platform
