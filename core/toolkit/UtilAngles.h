#pragma once

#include "platform/math/Vector2.h"

namespace LGF {

// Pure and allocation-free: scenery jobs call these from worker threads.
class UtilAngles {
public:
    static platform::Vector2 AngleVector(float angleDegrees);
    static platform::Vector2 AngleRadiansVector(float angleRadians);
};

} // namespace LGF
