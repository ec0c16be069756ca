#pragma once

#include "platform/math/Matrix4x4.h"

namespace LGF {

class ExtensionsMatrix {
public:
    // Element by element, time clamped to [0, 1].
    static platform::Matrix4x4 Lerp(const platform::Matrix4x4& from, const platform::Matrix4x4& to, float time);
};

} // namespace LGF
