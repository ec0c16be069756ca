/*
 * Makes a texture that cameras can draw into and wraps it whole in a sprite for display.
 */
#include "platform/video/RenderTexture.h"

#include "platform/log/Logger.h"
#include "platform/video/Renderer.h"

#include <fmt/format.h>

namespace platform {

std::shared_ptr<RenderTexture> RenderTexture::Create(Renderer& renderer, int width, int height)
{
    if (width <= 0 || height <= 0) {
        Logger::Error(fmt::format("RenderTexture: bad size {}x{}", width, height));
        return nullptr;
    }
    auto texture = Texture::CreateTarget(renderer.Sdl(), width, height);
    if (!texture) return nullptr;
    return std::make_shared<RenderTexture>(std::move(texture));
}

std::shared_ptr<Sprite> RenderTexture::AsSprite(float pixelsPerUnit) const
{
    // The sprite shares ownership of the texture, so it keeps the texture alive after this object
    // is gone.
    return Sprite::FromTexture(m_texture, pixelsPerUnit, "RenderTexture");
}

} // namespace platform
