/*
 * Gives the unit vector for an angle, with 0 along +x and 90 degrees along +y; degrees are
 * converted first.
 */
#include "core/toolkit/UtilAngles.h"

#include "core/toolkit/ExtensionsFloat.h"

#include <cmath>

namespace LGF {

platform::Vector2 UtilAngles::AngleVector(float angleDegrees)
{
    return AngleRadiansVector(angleDegrees * ExtensionsFloat::DEG_TO_RAD);
}

platform::Vector2 UtilAngles::AngleRadiansVector(float angleRadians)
{
    return {std::cos(angleRadians), std::sin(angleRadians)};
}

} // namespace LGF
