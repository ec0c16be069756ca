#pragma once

#include "platform/math/Color.h"
#include "platform/video/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Which draw code a material runs: what a shader would do, written as vertex work.
enum class MaterialLook {
    Sprite,        // texture times tint
    Sky,           // vertical gradient "_Horizon" -> "_Sky" ("_SkyPower"), "_Texture0" over it
    SkyTransition, // the same with "_Texture0" fading into "_Texture1" by "_Transition"
    Water,         // "_Water" near to "_Horizon" far, "_RippleColor" dashes fixed in the world
    Scenery,       // HSV shift of the tint, then fog toward "_Horizon" by depth
};

// Named float, colour and texture parameters.
class MaterialParameters {
public:
    void SetFloat(std::string_view name, float value) { m_floats.insert_or_assign(std::string(name), value); }
    void SetColor(std::string_view name, Color value) { m_colors.insert_or_assign(std::string(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value)
    {
        m_textures.insert_or_assign(std::string(name), std::move(value));
    }
    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;
    std::shared_ptr<Texture> FindTexture(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
};

// A material: a look and its parameters. A parameter the material lacks is read from the
// global parameters when given (such as "_Offset" of the floating origin), then from the
// caller's default.
class Material {
public:
    explicit Material(MaterialLook look = MaterialLook::Sprite, std::string name = {})
        : m_look(look), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    MaterialLook Look() const { return m_look; }
    void SetLook(MaterialLook look) { m_look = look; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    void SetFloat(std::string_view name, float value) { m_params.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { m_params.SetColor(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { m_params.SetTexture(name, std::move(value)); }
    float GetFloat(std::string_view name, float fallback = 0.0f, const MaterialParameters* globals = nullptr) const;
    Color GetColor(std::string_view name, Color fallback = Color::White(),
                   const MaterialParameters* globals = nullptr) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name, const MaterialParameters* globals = nullptr) const;
    const MaterialParameters& Parameters() const { return m_params; }

private:
    MaterialLook m_look;
    std::string m_name;
    MaterialParameters m_params;
};

} // namespace platform
