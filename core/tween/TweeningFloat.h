/*
 * Supplies the float form of the linear value tween, in which start and target match when exactly
 * equal.
 */
#pragma once

#include "core/tween/TweeningValue.h"

namespace LGF {

namespace detail {
inline bool SameFloat(const float& a, const float& b) { return a == b; }
} // namespace detail

class TweeningFloat final : public TweeningValue<float, &detail::SameFloat> {
public:
    TweeningFloat(float initialValue, Callback onUpdate, TweeningValueGroup& group)
        : TweeningValue(initialValue, std::move(onUpdate), group)
    {
        // Complete called before any Tween then keeps initialValue instead of falling to the
        // base's default of 0.
        m_starting = initialValue;
        m_target = initialValue;
    }
};

} // namespace LGF
