/*
 * Turns a named JSON settings record into a shared material. The look is resolved first, since the
 * material is constructed with it; floats, colours and textures are then copied on by key. A
 * failure gives a null pointer, never a half-filled material, except that a texture whose sprite
 * is unavailable is just left unset.
 */
#include "gameplay/level/MaterialRecord.h"

#include "platform/data/AssetPaths.h"
#include "platform/data/JsonMath.h"
#include "platform/log/Logger.h"
#include "platform/video/SpriteLibrary.h"

#include <array>
#include <string>
#include <utility>

std::optional<platform::MaterialLook> MaterialRecord::LookFromName(std::string_view name)
{
    using platform::MaterialLook;
    // Names match exactly, including case, so "sky" finds nothing.
    static constexpr std::array<std::pair<std::string_view, MaterialLook>, 5> looks{{
        {"Sprite", MaterialLook::Sprite},
        {"Sky", MaterialLook::Sky},
        {"SkyTransition", MaterialLook::SkyTransition},
        {"Water", MaterialLook::Water},
        {"Scenery", MaterialLook::Scenery},
    }};
    for (const auto& [lookName, look] : looks)
        if (lookName == name) return look;
    return std::nullopt;
}

std::shared_ptr<platform::Material> MaterialRecord::Load(const platform::AssetPaths& assets, std::string_view name,
                                                         platform::SpriteLibrary* sprites)
{
    const std::string assetName = "materials/" + std::string(name);
    auto record = assets.LoadSettingsJson(assetName);
    if (!record) return nullptr;
    // Covers wrong JSON types anywhere in the record: one float written as text discards the whole
    // material.
    try {
        // A record without a look counts as "Sprite"; only a look that is present but unknown is
        // refused.
        const auto look = LookFromName(record->value("look", std::string("Sprite")));
        if (!look) {
            platform::Logger::Error("Material '" + assetName + "' names an unknown look.");
            return nullptr;
        }
        auto material = std::make_shared<platform::Material>(*look, std::string(name));
        // Each section is held in a named local because items() only refers to its object; looping
        // over a temporary would leave it dangling.
        const auto floats = record->value("floats", nlohmann::json::object());
        for (const auto& [key, value] : floats.items()) material->SetFloat(key, value.get<float>());
        const auto colors = record->value("colors", nlohmann::json::object());
        for (const auto& [key, value] : colors.items()) material->SetColor(key, value.get<platform::Color>());
        const auto textures = record->value("textures", nlohmann::json::object());
        for (const auto& [key, value] : textures.items())
            if (sprites)
                if (auto sprite = sprites->Load(value.get<std::string>())) material->SetTexture(key, sprite->texture);
        return material;
    } catch (const nlohmann::json::exception& error) {
        platform::Logger::Error("Material '" + assetName + "' does not read: " + error.what());
        return nullptr;
    }
}
