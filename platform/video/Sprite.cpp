/*
 * Builds a sprite that covers a whole texture, or gives null without one.
 */
#include "platform/video/Sprite.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, std::string name)
{
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size is read before the texture pointer is moved away below.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    return sprite;
}

} // namespace platform
