#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// Collects triangles and sends every run that shares a texture and blend mode to the GPU in
// one SDL_RenderGeometry call.
class DrawBatcher {
public:
    explicit DrawBatcher(SDL_Renderer* renderer) : m_renderer(renderer) {}

    void AddTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    // Corners in order: any winding, as (0, 1, 2) and (0, 2, 3).
    void AddQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex (&corners)[4]);
    void Flush();

    int DrawCalls() const { return m_drawCalls; }
    void ResetStats() { m_drawCalls = 0; }

private:
    void Switch(SDL_Texture* texture, SDL_BlendMode blend);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
};

} // namespace platform
