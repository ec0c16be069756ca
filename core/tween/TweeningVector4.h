/*
 * Supplies the 4D form of the linear value tween, comparing start and target over all four
 * components together.
 */
#pragma once

#include "core/tween/TweeningValue.h"
#include "platform/math/Vector4.h"

namespace LGF {

namespace detail {
inline bool SameVector4(const platform::Vector4& a, const platform::Vector4& b)
{
    const platform::Vector4 d = a - b;
    // A difference of 0.000004 in every component sums to 6.4e-11 and counts as the same; 0.000006
    // gives 1.44e-10 and does not.
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
}
} // namespace detail

class TweeningVector4 final : public TweeningValue<platform::Vector4, &detail::SameVector4> {
public:
    using TweeningValue::TweeningValue;
};

} // namespace LGF
