/*
 * Turns a flat rectangle or four world corners into one textured quad. Quad carries the
 * rectangle's corners into world space; WorldQuad projects them to pixels, pairs them with colours
 * and texture coordinates, and queues the result in the batch.
 */
#include "platform/video/RenderContext.h"

namespace platform {

void RenderContext::Quad(const Matrix4x4& localToWorld, Rect local, Rect uv, const SDL_Color (&colors)[4],
                         SDL_Texture* texture, SDL_BlendMode blend)
{
    const Vector3 corners[4] = {
        localToWorld.MultiplyPoint({local.xMin(), local.yMin(), 0.0f}),
        localToWorld.MultiplyPoint({local.xMax(), local.yMin(), 0.0f}),
        localToWorld.MultiplyPoint({local.xMax(), local.yMax(), 0.0f}),
        localToWorld.MultiplyPoint({local.xMin(), local.yMax(), 0.0f}),
    };
    WorldQuad(corners, uv, colors, texture, blend);
}

void RenderContext::WorldQuad(const Vector3 (&corners)[4], Rect uv, const SDL_Color (&colors)[4],
                              SDL_Texture* texture, SDL_BlendMode blend)
{
    // uv y grows downward in the texture, local y upward on screen.
    const SDL_FPoint uvs[4] = {{uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()},
                               {uv.xMin(), uv.yMin()}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // The vertices fill a local array first, so an early return at a corner out of depth
        // leaves the batch untouched.
        if (!Project(corners[i], vertices[i].position)) return;
        vertices[i].color = colors[i];
        vertices[i].tex_coord = uvs[i];
    }
    m_batch.AddQuad(texture, blend, vertices);
}

} // namespace platform
