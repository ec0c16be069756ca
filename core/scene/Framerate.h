#pragma once

#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

#include <string>

namespace LGF {

// The frames-per-second readout at the bottom left of the screen.
class Framerate : public platform::Component {
public:
    static constexpr float HEIGHT = 20.0f;

    // "FPS" and the whole frames per second of the last frame; a zero frame time shows 0.
    static std::string Text(float lastFrameTime);

    // One interface pass: lays the rectangle out for this screen and refreshes the text.
    void OnGUI(int screenHeight, float lastFrameTime);
    void LateUpdate() override;

    const std::string& ShownText() const { return m_text; }

    platform::Rect rect{0.0f, 0.0f, 60.0f, HEIGHT};

private:
    std::string m_text;
};

} // namespace LGF
