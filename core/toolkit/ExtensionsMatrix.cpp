/*
 * Blends two matrices with one shared factor: at time 0.25, an element going from 2 to 6 becomes
 * 3.
 */
#include "core/toolkit/ExtensionsMatrix.h"

#include "core/toolkit/ExtensionsFloat.h"

namespace LGF {

platform::Matrix4x4 ExtensionsMatrix::Lerp(const platform::Matrix4x4& from, const platform::Matrix4x4& to, float time)
{
    const float t = ExtensionsFloat::Clamp(time, 0.0f, 1.0f);
    platform::Matrix4x4 out;
    for (std::size_t i = 0; i < out.m.size(); ++i) out.m[i] = from.m[i] + (to.m[i] - from.m[i]) * t;
    return out;
}

} // namespace LGF
