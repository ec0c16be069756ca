#pragma once

#include "platform/video/Sprite.h"
#include "platform/video/Texture.h"

#include <memory>

namespace platform {

class Renderer;

// A texture a camera draws into, shown elsewhere through its sprite (a raw image, a quad).
class RenderTexture {
public:
    // Gives none (and logs) when the size is not positive or the renderer cannot draw.
    static std::shared_ptr<RenderTexture> Create(Renderer& renderer, int width, int height);

    int Width() const { return m_texture->Width(); }
    int Height() const { return m_texture->Height(); }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    // The whole texture as a sprite of `pixelsPerUnit`.
    std::shared_ptr<Sprite> AsSprite(float pixelsPerUnit = 100.0f) const;

    explicit RenderTexture(std::shared_ptr<Texture> texture) : m_texture(std::move(texture)) {}

private:
    std::shared_ptr<Texture> m_texture;
};

} // namespace platform
