#include "core/scene/Framerate.h"

#include "platform/engine/Engine.h"

#include <cmath>
#include <limits>

namespace LGF {

std::string Framerate::Text(float lastFrameTime)
{
    if (!(lastFrameTime > 0.0f)) return "FPS0";
    const float fps = std::trunc(1.0f / lastFrameTime);
    if (!(fps < static_cast<float>(std::numeric_limits<int>::max())))
        return "FPS" + std::to_string(std::numeric_limits<int>::max());
    return "FPS" + std::to_string(static_cast<int>(fps));
}

void Framerate::OnGUI(int screenHeight, float lastFrameTime)
{
    rect.x = 0.0f;
    rect.y = static_cast<float>(screenHeight) - HEIGHT;
    m_text = Text(lastFrameTime);
    // Slot: a transparent text field showing m_text in rect, once the engine has interface
    // text drawing.
}

void Framerate::LateUpdate()
{
    platform::Engine& engine = GetEngine();
    OnGUI(engine.ScreenHeight(), engine.GetTime().DeltaTime());
}

} // namespace LGF
