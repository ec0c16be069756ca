/*
 * Stores a polygon's points and, when shapes are built, adds the offset to each before AddPolygon
 * receives them with the body transform.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace platform {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points)
{
    m_points = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const
{
    std::vector<Vector2> shifted;
    shifted.reserve(m_points.size());
    for (Vector2 p : m_points) shifted.push_back(p + m_offset);
    AddPolygon(toBody, shifted, out);
}

} // namespace platform
