/*
 * Places a mesh in the world with its transform's matrix, then takes one of two paths. Sky and
 * water materials pass the first four vertices to MaterialLooks as surface corners; otherwise each
 * vertex is projected and the mesh is queued as one set of indexed triangles.
 */
#include "platform/video/MeshRenderer.h"

#include "platform/scene/Transform.h"
#include "platform/video/MaterialLooks.h"
#include "platform/video/RenderContext.h"

namespace platform {

void MeshRenderer::Render(RenderContext& context)
{
    if (m_mesh.vertices.empty()) return;
    const Matrix4x4& matrix = GetTransform().LocalToWorld();
    const Material* material = ActiveMaterial();
    const MaterialLook look = material ? material->Look() : MaterialLook::Sprite;
    // A mesh with fewer than four vertices cannot supply the corners, so it falls through to the
    // plain path even with a sky or water look.
    if (material && m_mesh.vertices.size() >= 4
        && (look == MaterialLook::Sky || look == MaterialLook::SkyTransition || look == MaterialLook::Water)) {
        const Vector3 corners[4] = {matrix.MultiplyPoint(m_mesh.vertices[0]), matrix.MultiplyPoint(m_mesh.vertices[1]),
                                    matrix.MultiplyPoint(m_mesh.vertices[2]), matrix.MultiplyPoint(m_mesh.vertices[3])};
        // Only the component's colour tints these looks; the mesh's own colours, uvs and indices
        // are not used.
        if (look == MaterialLook::Water) MaterialLooks::DrawWater(context, *material, corners, m_color);
        else MaterialLooks::DrawSky(context, *material, corners, m_color);
        return;
    }
    Color tint = m_color;
    SDL_Texture* texture = nullptr;
    if (material) {
        tint = tint * material->GetColor("_Color", Color::White(), &context.Globals());
        if (auto main = material->GetTexture("_MainTex", &context.Globals())) texture = main->Handle();
    }
    // Old contents need no clearing, because each slot is overwritten before the array is handed
    // on.
    m_scratch.resize(m_mesh.vertices.size());
    for (std::size_t i = 0; i < m_mesh.vertices.size(); ++i) {
        SDL_Vertex& vertex = m_scratch[i];
        // A mesh crossing the near plane is dropped whole rather than drawn wrong.
        if (!context.Project(matrix.MultiplyPoint(m_mesh.vertices[i]), vertex.position)) return;
        const Color color = i < m_mesh.colors.size() ? m_mesh.colors[i] * tint : tint;
        vertex.color = ToSdlColor(color);
        const Vector2 uv = i < m_mesh.uvs.size() ? m_mesh.uvs[i] : Vector2{};
        vertex.tex_coord = {uv.x, uv.y};
    }
    // The batch is first touched after all vertices have projected, so the early return above
    // leaves no partial mesh in it.
    context.Batch().AddTriangles(texture, SDL_BLENDMODE_BLEND, m_scratch.data(), static_cast<int>(m_scratch.size()),
                                 m_mesh.indices.data(), static_cast<int>(m_mesh.indices.size()));
}

} // namespace platform
