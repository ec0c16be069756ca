#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// The radius scales with the larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    float m_radius = 0.5f;

protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;
};

} // namespace platform
