#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

// A simple polygon (convex or not) in the object's local space, plus the offset.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);

    std::vector<Vector2> m_points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;
};

} // namespace platform
