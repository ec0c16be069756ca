/*
 * Builds vertex, colour, uv and index lists for a centred rectangle or a strip between two rows of
 * points, with two triangles per quad.
 */
#include "platform/video/Mesh.h"

#include <algorithm>

namespace platform {

Mesh Mesh::Quad(Vector2 size, Color bottom, Color top)
{
    Mesh mesh;
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    mesh.vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    mesh.colors = {bottom, bottom, top, top};
    mesh.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

Mesh Mesh::Strip(const std::vector<Vector3>& lower, const std::vector<Vector3>& upper,
                 const std::vector<Color>& lowerColors, const std::vector<Color>& upperColors)
{
    Mesh mesh;
    // Surplus points in the longer row are ignored.
    const std::size_t count = std::min(lower.size(), upper.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A single column would divide by zero, so its u stays 0.
        const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        mesh.vertices.push_back(lower[i]);
        mesh.colors.push_back(i < lowerColors.size() ? lowerColors[i] : Color::White());
        mesh.uvs.push_back({u, 1.0f});
        mesh.vertices.push_back(upper[i]);
        mesh.colors.push_back(i < upperColors.size() ? upperColors[i] : Color::White());
        mesh.uvs.push_back({u, 0.0f});
    }
    for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
        const int a = i * 2;
        // Lower and upper points alternate, so column i owns vertices 2i and 2i + 1. For i = 1 the
        // triangles are 2, 4, 5 and 2, 5, 3.
        mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    return mesh;
}

} // namespace platform
