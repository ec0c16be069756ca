/*
 * Counts a timer down from ZOOM_TIME by frame time; starting again during a run restarts it with
 * the new target.
 */
#include "core/effects/CameraZoomNudge.h"

#include "platform/engine/Time.h"

namespace LGF {

void CameraZoomNudge::StartNudge(platform::Vector2 target)
{
    m_target = target;
    m_timer = ZOOM_TIME;
}

void CameraZoomNudge::UpdateNudge()
{
    if (m_timer <= 0.0f) return;
    m_timer -= m_time.DeltaTime();
    if (m_timer < 0.0f) {
        m_timer = 0.0f;
        m_zoom = 1.0f;
    }
}

} // namespace LGF
