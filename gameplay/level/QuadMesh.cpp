/*
 * Builds the quad on waking and shifts it so its pivot lands on the object's origin.
 */
#include "gameplay/level/QuadMesh.h"

#include "platform/video/MeshRenderer.h"

void QuadMesh::Awake()
{
    auto* renderer = GetSceneObject().GetComponent<platform::MeshRenderer>();
    if (!renderer) return;
    platform::Mesh mesh = platform::Mesh::Quad(m_size, m_bottom, m_top);
    // Pivot y 0 with height 4 shifts up by 2.
    const platform::Vector3 shift{(0.5f - m_pivot.x) * m_size.x, (0.5f - m_pivot.y) * m_size.y, 0.0f};
    for (auto& vertex : mesh.vertices) vertex = vertex + shift;
    renderer->SetMesh(std::move(mesh));
}
