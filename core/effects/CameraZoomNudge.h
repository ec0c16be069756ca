#pragma once

#include "platform/math/Vector2.h"

namespace platform {
class Time;
}

namespace LGF {

// A short zoom timer toward a target point. Nothing sets the zoom away from 1 yet, so the
// camera size multiplier stays 1.
class CameraZoomNudge {
public:
    static constexpr float ZOOM_AMOUNT = 1.2f;
    static constexpr float ZOOM_TIME = 0.6f;

    // Steps read the frame time (scaled game time) of `time`.
    explicit CameraZoomNudge(const platform::Time& time) : m_time(time) {}

    void StartNudge(platform::Vector2 target);
    void UpdateNudge();

    platform::Vector2 Target() const { return m_target; }
    // Falls from 1 to 0 over a nudge.
    float Progress() const { return m_timer / ZOOM_TIME; }
    float CamSizeMult() const { return 1.0f / m_zoom; }

private:
    const platform::Time& m_time;
    float m_zoom = 1.0f;
    platform::Vector2 m_target{};
    float m_timer = 0.0f;
};

} // namespace LGF
