/*
 * Shows a string as one tinted quad, redrawing its texture only when the text or pixel size
 * differs from the last run. Setters just store values; the cost falls on the next CurrentTexture
 * call, which Render makes.
 */
#include "platform/video/WorldText.h"

#include "platform/scene/Transform.h"
#include "platform/video/RenderContext.h"
#include "platform/video/Renderer.h"
#include "platform/video/TextRenderer.h"

namespace platform {

const std::shared_ptr<Texture>& WorldText::CurrentTexture()
{
    if (m_text != m_renderedText || m_pixelSize != m_renderedSize) {
        Renderer* renderer = FindRenderer();
        m_texture = renderer && !m_text.empty() ? renderer->Text().RenderRun(m_text, m_pixelSize) : nullptr;
        m_renderedText = m_text;
        m_renderedSize = m_pixelSize;
        ++m_renderCount;
    }
    return m_texture;
}

void WorldText::Render(RenderContext& context)
{
    const auto& texture = CurrentTexture();
    if (!texture || m_pixelsPerUnit <= 0.0f || m_color.a <= 0.0f) return;
    const float w = texture->Width() / m_pixelsPerUnit;
    const float h = texture->Height() / m_pixelsPerUnit;
    // A 200 by 50 pixel texture at 100 pixels per unit with pivot 0.5, 0.5 gives x -1, y -0.25, so
    // the object's origin is the centre.
    const Rect local{-m_pivot.x * w, -m_pivot.y * h, w, h};
    context.Quad(GetTransform().LocalToWorld(), local, {0, 0, 1, 1}, ToSdlColor(m_color), texture->Handle());
}

} // namespace platform
