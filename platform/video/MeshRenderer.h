#pragma once

#include "platform/math/Color.h"
#include "platform/video/Mesh.h"
#include "platform/video/RenderComponent.h"

#include <SDL.h>

#include <vector>

namespace platform {

// Draws a mesh at its object's transform. With the plain look each vertex colour is
// multiplied by the tint and the material's "_Color", over its "_MainTex" if it has one; the
// sky and water looks shade the mesh's first four vertices as a surface.
class MeshRenderer : public RenderComponent {
public:
    const Mesh& GetMesh() const { return m_mesh; }
    void SetMesh(Mesh mesh) { m_mesh = std::move(mesh); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    void Render(RenderContext& context) override;

private:
    Mesh m_mesh;
    Color m_color = Color::White();
    std::vector<SDL_Vertex> m_scratch;
};

} // namespace platform
