#pragma once

#include "platform/video/Material.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {
class AssetPaths;
class SpriteLibrary;
} // namespace platform

// A material kept as a small settings record under "materials/<name>":
//   {"look": "Sky", "floats": {"_SkyPower": 0.4}, "colors": {"_Sky": [r, g, b, a]},
//    "textures": {"_Texture0": "sprites/level/sky_clouds"}}
class MaterialRecord {
public:
    // None for an unknown look name.
    static std::optional<platform::MaterialLook> LookFromName(std::string_view name);
    // None, with a log line, when the record is missing or malformed; textures need sprites.
    static std::shared_ptr<platform::Material> Load(const platform::AssetPaths& assets, std::string_view name,
                                                    platform::SpriteLibrary* sprites);
};
