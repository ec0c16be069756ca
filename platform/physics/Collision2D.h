#pragma once

#include "platform/math/Vector2.h"

#include <array>

namespace platform {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider toward the receiving one.
    Vector2 normal;
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
};

// What a contact hook receives. `collider`, `rigidbody` and `object` are the other side;
// `ownCollider` is the receiver's. On an exit whose other side was destroyed, the other
// side's pointers are null.
struct Collision2D {
    static constexpr int MAX_POINTS = 4;

    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    SceneObject* object = nullptr;
    Collider2D* ownCollider = nullptr;
    // Own body's velocity minus the other's, taken when the contact began (enter) or now.
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, MAX_POINTS> contacts{};

    float TotalNormalImpulse() const
    {
        float sum = 0.0f;
        for (int i = 0; i < contactCount; ++i) sum += contacts[i].normalImpulse;
        return sum;
    }
};

} // namespace platform
