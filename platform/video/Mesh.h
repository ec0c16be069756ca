#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace platform {

// Triangles in an object's local space with a colour and a uv per vertex.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;  // white where missing
    std::vector<Vector2> uvs;   // texture fractions, v down; (0, 0) where missing
    std::vector<int> indices;   // triangles

    // A rectangle of `size` centred on the origin; vertices bottom left, bottom right, top
    // right, top left (the order the sky and water looks read as corners).
    static Mesh Quad(Vector2 size, Color bottom = Color::White(), Color top = Color::White());
    // Quads between two rows of points (each pair of neighbours one quad).
    static Mesh Strip(const std::vector<Vector3>& lower, const std::vector<Vector3>& upper,
                      const std::vector<Color>& lowerColors = {}, const std::vector<Color>& upperColors = {});
};

} // namespace platform
