#pragma once

#include "platform/math/Vector2.h"

struct PhysicsDefines {
    // Much stronger than earth's: hops are short and snappy.
    static constexpr platform::Vector2 GRAVITY{0.0f, -50.0f};
};
