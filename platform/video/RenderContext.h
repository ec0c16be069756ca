#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/video/CameraView.h"
#include "platform/video/DrawBatcher.h"
#include "platform/video/Material.h"

#include <SDL.h>

namespace platform {

class Renderer;

inline SDL_Color ToSdlColor(Color color)
{
    return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

// What a renderer needs to put itself on one camera's target.
class RenderContext {
public:
    RenderContext(const CameraView& view, DrawBatcher& batch, Renderer& renderer, const MaterialParameters& globals)
        : m_view(view), m_batch(batch), m_renderer(renderer), m_globals(globals) {}

    const CameraView& View() const { return m_view; }
    DrawBatcher& Batch() { return m_batch; }
    Renderer& GetRenderer() { return m_renderer; }
    const MaterialParameters& Globals() const { return m_globals; }

    // Projects a world point; false when it lies outside the near and far planes.
    bool Project(Vector3 world, SDL_FPoint& pixels) const
    {
        const Vector3 local = m_view.ToView(world);
        if (!m_view.InDepthRange(local.z)) return false;
        pixels = m_view.ToPixels(local);
        return true;
    }
    float DepthOf(Vector3 world) const { return m_view.ToView(world).z; }

    // A rectangle of the object's local xy plane; uv in texture fractions (v down).
    // Corner colours bottom-left, bottom-right, top-right, top-left. Dropped whole when a
    // corner leaves the depth range.
    void Quad(const Matrix4x4& localToWorld, Rect local, Rect uv, const SDL_Color (&colors)[4], SDL_Texture* texture,
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void Quad(const Matrix4x4& localToWorld, Rect local, Rect uv, SDL_Color color, SDL_Texture* texture,
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND)
    {
        const SDL_Color colors[4] = {color, color, color, color};
        Quad(localToWorld, local, uv, colors, texture, blend);
    }
    // Four world corners in the same order as above.
    void WorldQuad(const Vector3 (&corners)[4], Rect uv, const SDL_Color (&colors)[4], SDL_Texture* texture,
                   SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

private:
    const CameraView& m_view;
    DrawBatcher& m_batch;
    Renderer& m_renderer;
    const MaterialParameters& m_globals;
};

} // namespace platform
