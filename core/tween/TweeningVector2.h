/*
 * Supplies the 2D form of the linear value tween, with a small tolerance when comparing start and
 * target.
 */
#pragma once

#include "core/tween/TweeningValue.h"
#include "platform/math/Vector2.h"

namespace LGF {

namespace detail {
inline bool SameVector2(const platform::Vector2& a, const platform::Vector2& b)
{
    const platform::Vector2 d = a - b;
    // The limit is on the squared length, so points less than 0.00001 apart count as the same.
    return d.SqrMagnitude() < 1e-10f;
}
} // namespace detail

class TweeningVector2 final : public TweeningValue<platform::Vector2, &detail::SameVector2> {
public:
    using TweeningValue::TweeningValue;
};

} // namespace LGF
