#pragma once

#include "platform/data/JsonField.h"
#include "ui/effects/SpriteAnimKey.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {
class AssetPaths;
}

// A settings asset describing an animated inline icon: the sprite sheet the labels draw
// their inline sprites from, and the keys shown in turn.
class SpriteAnimation {
public:
    std::string m_spriteAsset;
    std::vector<SpriteAnimKey> m_keys;

    const std::string& SpriteAsset() const { return m_spriteAsset; }
    const std::vector<SpriteAnimKey>& Keys() const { return m_keys; }

    // None (logged) when the asset is missing or does not fit; an empty name gives none quietly.
    static std::unique_ptr<SpriteAnimation> Load(const platform::AssetPaths& assets, std::string_view name);

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("m_spriteAsset", &SpriteAnimation::m_spriteAsset),
                          platform::Field("m_keys", &SpriteAnimation::m_keys));
    }
};
