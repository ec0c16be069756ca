/*
 * Maps an ease number to its printable name through a constant table, with nothing allocated.
 */
#include "core/toolkit/EaseType.h"

namespace LGF {

const char* EaseTypeName(EaseType type)
{
    // Position is the key, so the names must stay in the order of the enumeration: 2 finds
    // "easeOutQuad".
    static constexpr const char* names[] = {
        "notUsed", "linear", "easeOutQuad", "easeInQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",
        "easeInOutCubic", "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint", "easeOutQuint",
        "easeInOutQuint", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo", "easeOutExpo",
        "easeInOutExpo", "easeInCirc", "easeOutCirc", "easeInOutCirc", "easeInBounce", "easeOutBounce",
        "easeInOutBounce", "easeInBack", "easeOutBack", "easeInOutBack", "easeInElastic", "easeOutElastic",
        "easeInOutElastic", "easeSpring", "easeShake", "punch", "once", "clamp", "pingPong", "animationCurve",
    };
    const auto index = static_cast<std::int32_t>(type);
    // The cast is signed, so negative numbers need their own test. The limit follows the table's
    // length.
    if (index < 0 || index >= static_cast<std::int32_t>(sizeof(names) / sizeof(names[0]))) return nullptr;
    return names[index];
}

} // namespace LGF
