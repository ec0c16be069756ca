#pragma once

#include <cstdint>

namespace LGF {

// Stored by value in settings assets: the order never changes (the quadratic group lists
// its out form before its in form).
enum class EaseType : std::int32_t {
    notUsed, linear, easeOutQuad, easeInQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint, easeInSine,
    easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc,
    easeInOutCirc, easeInBounce, easeOutBounce, easeInOutBounce, easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic, easeSpring, easeShake, punch, once, clamp, pingPong,
    animationCurve,
};

// The member's name, or null for a number outside the enumeration.
const char* EaseTypeName(EaseType type);

} // namespace LGF
