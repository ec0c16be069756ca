/*
 * Runs a shake as a coroutine that moves the transform once per frame around the position it had
 * at the start. A duration of zero or less never enters the loop.
 */
#include "core/effects/TransformShaker.h"

#include "platform/engine/Engine.h"
#include "platform/routine/RoutineWaits.h"

namespace LGF {

platform::Routine TransformShaker::Shake(float magnitude, float period, float time, LGF::Shake::ShakeFade fade,
                                         LGF::Shake::ShakeMovement movement)
{
    const platform::Time& clock = m_trans.GetSceneObject().GetScene().GetEngine()->GetTime();
    m_startPos = m_trans.LocalPosition();
    m_shake.StartShake(magnitude, period, time, fade, movement);
    float elapsed = 0.0f;
    while (elapsed < time) {
        m_shake.UpdateShake(clock.DeltaTime());
        const platform::Vector2 offset = m_shake.Offset();
        // Adding to the stored start, not the current position, keeps offsets from piling up.
        m_trans.SetLocalPosition({m_startPos.x + offset.x, m_startPos.y + offset.y, m_startPos.z});
        co_await platform::NextFrame{};
        elapsed += clock.DeltaTime();
    }
}

} // namespace LGF
