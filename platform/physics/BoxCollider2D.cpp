/*
 * Passes the box to AddBox as half extents and asks for a rebuild when the size changes.
 */
#include "platform/physics/BoxCollider2D.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 size)
{
    if (size == m_size) return;
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const
{
    AddBox(toBody, m_offset, m_size * 0.5f, out);
}

} // namespace platform
