#pragma once

#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform {
class Camera;
class WorldText;
} // namespace platform

namespace LGF {

// The frames-per-second readout at the bottom left of the screen: a line of world text on a
// child object, kept in front of the top screen camera and one font pixel to a screen pixel.
class Framerate : public platform::Component {
public:
    static constexpr float HEIGHT = 20.0f;
    static constexpr int TEXT_PIXELS = 16;
    static constexpr const char* LABEL_NAME = "FramerateText";

    // "FPS" and the whole frames per second of the last frame; a zero frame time shows 0.
    static std::string Text(float lastFrameTime);

    // One interface pass: lays the rectangle out for this screen (y from the top, as
    // interface rectangles are) and shows the text in it.
    void OnGUI(int screenHeight, float lastFrameTime);
    void LateUpdate() override;
    void OnDestroy() override;

    const std::string& ShownText() const { return m_text; }
    // None until the first pass.
    platform::WorldText* Label() const;

    platform::Rect rect{0.0f, 0.0f, 60.0f, HEIGHT};

private:
    platform::WorldText& EnsureLabel();
    void PlaceLabel(platform::WorldText& label, int screenHeight) const;
    platform::Camera* TopScreenCamera() const;

    std::string m_text;
    platform::Ref<platform::SceneObject> m_labelObject;
};

} // namespace LGF
