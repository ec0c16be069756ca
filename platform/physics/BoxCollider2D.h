/*
 * A box collider centred on the collider's offset.
 */
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size);

    // Full width and height; a direct write skips the rebuild that SetSize asks for.
    Vector2 m_size = Vector2::One();

protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;
};

} // namespace platform
