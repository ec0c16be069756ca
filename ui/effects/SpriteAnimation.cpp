/*
 * Loads an animated icon's settings by name and moves them into an object that the caller alone
 * owns.
 */
#include "ui/effects/SpriteAnimation.h"

#include "platform/data/AssetPaths.h"

std::unique_ptr<SpriteAnimation> SpriteAnimation::Load(const platform::AssetPaths& assets, std::string_view name)
{
    if (name.empty()) return nullptr;
    auto record = assets.LoadSettings<SpriteAnimation>(name);
    if (!record) return nullptr;
    return std::make_unique<SpriteAnimation>(std::move(*record));
}
