#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Two end circles and the box between them, within `size`.
class CapsuleCollider2D : public Collider2D {
public:
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size);
    void SetDirection(CapsuleDirection2D direction);

    Vector2 m_size = {0.5f, 1.0f};
    CapsuleDirection2D m_direction = CapsuleDirection2D::Vertical;

protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;
};

} // namespace platform
