/*
 * Passes the unscaled radius to AddCircle, which applies the scale, and asks for a rebuild when it
 * changes.
 */
#include "platform/physics/CircleCollider2D.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius)
{
    if (radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const
{
    AddCircle(toBody, m_offset, m_radius, out);
}

} // namespace platform
