#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/video/RenderComponent.h"
#include "platform/video/Sprite.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite at its object's transform: tinted, flipped about the pivot, and in the
// sliced and tiled modes stretched to `size` (world units) with its 9-slice borders kept.
class SpriteRenderer : public RenderComponent {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }
    SpriteDrawMode DrawMode() const { return m_drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_drawMode = mode; }
    // The drawn size in world units (sliced and tiled modes); the sprite's own size in simple mode.
    Vector2 Size() const;
    void SetSize(Vector2 size) { m_size = size; }

    void Awake() override;
    void Render(RenderContext& context) override;

    // Editor fields: the asset name of the sprite and the largest on-screen size it needs.
    std::string m_spriteName;
    int m_spritePixels = 0;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
    Vector2 m_size{1.0f, 1.0f};

private:
    void RenderSliced(RenderContext& context, const Matrix4x4& matrix, SDL_Color color, bool tiled);

    std::shared_ptr<Sprite> m_sprite;
};

} // namespace platform
