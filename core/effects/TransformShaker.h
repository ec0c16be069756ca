#pragma once

#include "core/effects/Shake.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"

namespace platform {
class Transform;
}

namespace LGF {

// Shakes one transform about the local position it had when the shake started. The transform
// must belong to an engine's scene, and the shaker must outlive its routine.
class TransformShaker {
public:
    explicit TransformShaker(platform::Transform& trans) : m_trans(trans) {}

    // Resumed once a frame until its own elapsed time reaches `time`; leaves the last
    // shaken position set.
    platform::Routine Shake(float magnitude, float period, float time, LGF::Shake::ShakeFade fade,
                            LGF::Shake::ShakeMovement movement);

private:
    LGF::Shake m_shake;
    platform::Transform& m_trans;
    platform::Vector3 m_startPos{};
};

} // namespace LGF
