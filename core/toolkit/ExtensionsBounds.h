#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace LGF {

class ExtensionsBounds {
public:
    // The translation that moves box me back inside box other (0 on axes where it fits).
    static platform::Vector3 GetClampingVector(const platform::Bounds& me, const platform::Bounds& other);
    // The translation that moves point back inside box me.
    static platform::Vector3 GetClampingVector(const platform::Bounds& me, platform::Vector3 point);
    static platform::Bounds Include(const platform::Bounds& me, const platform::Bounds& other);
    // Grows each side by expansion (shrinks when negative); the size never goes below 0.
    static platform::Rect Expand(const platform::Rect& me, float expansion);
    static platform::Rect Expand(const platform::Rect& me, platform::Vector2 expansion);
    static platform::Vector2 Constrain(const platform::Rect& me, platform::Vector2 target);
};

} // namespace LGF
