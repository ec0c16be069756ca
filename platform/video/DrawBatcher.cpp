/*
 * Queues triangles and draws them when the texture or blend mode changes, or when Flush is called.
 * The last run stays queued until then, so the caller must finish with Flush, and a queued texture
 * must stay alive until it is drawn.
 */
#include "platform/video/DrawBatcher.h"

namespace platform {

void DrawBatcher::Switch(SDL_Texture* texture, SDL_BlendMode blend)
{
    if (texture == m_texture && blend == m_blend) return;
    Flush();
    m_texture = texture;
    m_blend = blend;
}

void DrawBatcher::AddTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount)
{
    if (vertexCount <= 0) return;
    Switch(texture, blend);
    // Incoming indices count from zero for each call, so they are shifted past the vertices
    // already queued. A second quad has base 4 and adds 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    if (indices) {
        for (int i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i) m_indices.push_back(base + i);
    }
}

void DrawBatcher::AddQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4])
{
    Switch(texture, blend);
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int index : quad) m_indices.push_back(base + index);
}

void DrawBatcher::Flush()
{
    // Vertices can be queued with no indices when indexCount is 0; they are dropped without a draw
    // call.
    if (m_indices.empty()) {
        m_vertices.clear();
        return;
    }
    // SDL takes the blend mode from the texture, or from the renderer when the geometry has none.
    if (m_texture) SDL_SetTextureBlendMode(m_texture, m_blend);
    else SDL_SetRenderDrawBlendMode(m_renderer, m_blend);
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

} // namespace platform
