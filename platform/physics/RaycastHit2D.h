#pragma once

#include "platform/math/Vector2.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    // Along the ray, in world units (for rays in 3D: along the 3D ray).
    float distance = 0.0f;
    float fraction = 0.0f;
};

} // namespace platform
