#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CapsuleCollider2D::SetSize(Vector2 size)
{
    if (size == m_size) return;
    m_size = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction)
{
    if (direction == m_direction) return;
    m_direction = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const
{
    // Work in scaled units so the ends stay round under a non-uniform scale.
    const float sx = toBody.ScaleX(), sy = toBody.ScaleY();
    if (!(sx > 0.0f) || !(sy > 0.0f)) return;
    const bool vertical = m_direction == CapsuleDirection2D::Vertical;
    const float width = std::fabs(m_size.x) * sx, height = std::fabs(m_size.y) * sy;
    const float radius = 0.5f * (vertical ? width : height);
    const float halfSpan = std::max(0.0f, 0.5f * (vertical ? height : width) - radius);
    // Back to local units for the end centres and the middle box.
    const Vector2 axis = vertical ? Vector2{0.0f, halfSpan / sy} : Vector2{halfSpan / sx, 0.0f};
    const float localRadius = radius / std::max(sx, sy);
    AddCircle(toBody, m_offset + axis, localRadius, out);
    if (halfSpan <= 0.0f) return;
    AddCircle(toBody, m_offset - axis, localRadius, out);
    const Vector2 half = vertical ? Vector2{radius / sx, halfSpan / sy} : Vector2{halfSpan / sx, radius / sy};
    AddBox(toBody, m_offset, half, out);
}

} // namespace platform
