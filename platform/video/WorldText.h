#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/video/RenderComponent.h"
#include "platform/video/Texture.h"

#include <memory>
#include <string>

namespace platform {

// A line of text standing in the world (score numbers, signs). The text is drawn to a
// texture once and again only when the text or its size changes; the colour is a tint.
class WorldText : public RenderComponent {
public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    int PixelSize() const { return m_pixelSize; }
    void SetPixelSize(int size) { m_pixelSize = size; }
    // Font pixels per world unit.
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { m_pixelsPerUnit = ppu; }
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    // Re-renders only when the text or size changed since the last draw.
    const std::shared_ptr<Texture>& CurrentTexture();
    int RenderCount() const { return m_renderCount; }

    void Render(RenderContext& context) override;

    std::string m_text;
    Color m_color = Color::White();
    int m_pixelSize = 32;
    float m_pixelsPerUnit = 100.0f;
    Vector2 m_pivot{0.5f, 0.5f};

private:
    std::shared_ptr<Texture> m_texture;
    std::string m_renderedText;
    int m_renderedSize = 0;
    int m_renderCount = 0;
};

} // namespace platform
