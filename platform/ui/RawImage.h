#pragma once

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class RenderTexture;

// A texture drawn as it is, typically what an extra camera renders into.
class RawImage : public Graphic {
public:
    static void Register(ComponentRegistry& registry);

    const std::shared_ptr<RenderTexture>& Texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { m_texture = std::move(texture); }
    // The part of the texture shown, in 0..1 texture coordinates.
    platform::Rect UvRect() const { return m_uvRect; }
    void SetUvRect(platform::Rect uv) { m_uvRect = uv; }

private:
    std::shared_ptr<RenderTexture> m_texture;
    platform::Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace platform
