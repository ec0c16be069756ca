/*
 * Draws one sprite as textured quads in its object's local space and lets the object's matrix
 * place them. Awake turns the configured asset name into a sprite; Render then works out the tint
 * and either emits a single quad or hands over to RenderSliced, which cuts the area into a 3 by 3
 * grid. RenderSliced relies on Render having checked the sprite, its texture and a positive
 * pixelsPerUnit.
 */
#include "platform/video/SpriteRenderer.h"

#include "platform/scene/Transform.h"
#include "platform/video/MaterialLooks.h"
#include "platform/video/RenderContext.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Upper bound on the tiles of one grid cell; a cell that needs more is left out whole.
constexpr int MAX_TILES = 4096;

// Flips mirror the drawing about the pivot (the object's origin).
Matrix4x4 Mirrored(Matrix4x4 matrix, bool flipX, bool flipY)
{
    // Negating columns 0 and 1 reverses the local x and y axes, while the translation column
    // stays, so the pivot keeps its place.
    for (int row = 0; row < 4; ++row) {
        if (flipX) matrix.At(row, 0) = -matrix.At(row, 0);
        if (flipY) matrix.At(row, 1) = -matrix.At(row, 1);
    }
    return matrix;
}

} // namespace

void SpriteRenderer::Awake()
{
    // A sprite already given through SetSprite wins over the configured name.
    if (!m_spriteName.empty() && !m_sprite)
        if (Renderer* renderer = FindRenderer()) m_sprite = renderer->Sprites().Load(m_spriteName, m_spritePixels);
}

Vector2 SpriteRenderer::Size() const
{
    // Simple mode measures zero without a sprite; the other modes report the set size even then,
    // sign included.
    if (m_drawMode == SpriteDrawMode::Simple) return m_sprite ? m_sprite->WorldSize() : Vector2{};
    return m_size;
}

void SpriteRenderer::Render(RenderContext& context)
{
    if (!m_sprite || !m_sprite->texture || m_sprite->pixelsPerUnit <= 0.0f) return;
    const Transform& transform = GetTransform();
    Color tint = m_color;
    if (const Material* material = ActiveMaterial(); material && material->Look() == MaterialLook::Scenery)
        tint = MaterialLooks::SceneryTint(m_color, *material, context.DepthOf(transform.Position()), context.Globals());
    if (tint.a <= 0.0f) return;
    const SDL_Color color = ToSdlColor(tint);
    const Matrix4x4 matrix = Mirrored(transform.LocalToWorld(), m_flipX, m_flipY);
    if (m_drawMode != SpriteDrawMode::Simple) {
        RenderSliced(context, matrix, color, m_drawMode == SpriteDrawMode::Tiled);
        return;
    }
    const Sprite& sprite = *m_sprite;
    const Vector2 size = sprite.WorldSize();
    // The pivot is a fraction of the size: pivot (0.5, 0) on a 2 by 1 sprite gives a rect from x
    // -1 to 1 and y 0 to 1.
    const Rect local{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
    const float tw = static_cast<float>(sprite.texture->Width());
    const float th = static_cast<float>(sprite.texture->Height());
    const Rect uv{sprite.rect.x / tw, sprite.rect.y / th, sprite.rect.width / tw, sprite.rect.height / th};
    context.Quad(matrix, local, uv, color, sprite.texture->Handle());
}

void SpriteRenderer::RenderSliced(RenderContext& context, const Matrix4x4& matrix, SDL_Color color, bool tiled)
{
    const Sprite& sprite = *m_sprite;
    const float ppu = sprite.pixelsPerUnit;
    // The sign of the size is dropped here, so only the flip flags mirror the drawing.
    const float w = std::fabs(m_size.x);
    const float h = std::fabs(m_size.y);
    if (w <= 0.0f || h <= 0.0f) return;
    // Borders in world units, shrunk together when the size cannot hold them.
    float left = sprite.border.x / ppu, bottom = sprite.border.y / ppu;
    float right = sprite.border.z / ppu, top = sprite.border.w / ppu;
    // Borders of 0.3 and 0.1 in a width of 0.2 get k = 0.5 and become 0.15 and 0.05, which leaves
    // no middle column.
    if (left + right > w) {
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float x0 = -sprite.pivot.x * w;
    const float y0 = -sprite.pivot.y * h;
    const float xs[4] = {x0, x0 + left, x0 + w - right, x0 + w};
    const float ys[4] = {y0, y0 + bottom, y0 + h - top, y0 + h};
    const float tw = static_cast<float>(sprite.texture->Width());
    const float th = static_cast<float>(sprite.texture->Height());
    const Rect& r = sprite.rect;
    // Texture coordinates use the full borders even when the world ones were shrunk, so a corner
    // is then scaled down rather than cropped.
    const float us[4] = {r.x / tw, (r.x + sprite.border.x) / tw, (r.xMax() - sprite.border.z) / tw, r.xMax() / tw};
    // Texture v runs downward: the sprite's bottom is the rect's bottom edge.
    const float vs[4] = {r.yMax() / th, (r.yMax() - sprite.border.y) / th, (r.y + sprite.border.w) / th, r.y / th};
    SDL_Texture* texture = sprite.texture->Handle();
    const float centreW = (r.width - sprite.border.x - sprite.border.z) / ppu;
    const float centreH = (r.height - sprite.border.y - sprite.border.w) / ppu;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float cellW = xs[col + 1] - xs[col];
            const float cellH = ys[row + 1] - ys[row];
            if (cellW <= 0.0f || cellH <= 0.0f) continue;
            // Corners never tile; edges repeat along their length and the centre both ways. A
            // centre with no width or height in the art cannot be a step, so it stretches instead.
            const bool tileX = tiled && col == 1 && centreW > 1e-5f;
            const bool tileY = tiled && row == 1 && centreH > 1e-5f;
            const float stepW = tileX ? centreW : cellW;
            const float stepH = tileY ? centreH : cellH;
            if ((cellW / stepW) * (cellH / stepH) > MAX_TILES) continue;
            // The small margin keeps rounding error from adding a sliver of a tile at the end.
            for (float y = ys[row]; y < ys[row + 1] - 1e-5f; y += stepH)
                for (float x = xs[col]; x < xs[col + 1] - 1e-5f; x += stepW) {
                    const float pw = std::min(stepW, xs[col + 1] - x);
                    const float ph = std::min(stepH, ys[row + 1] - y);
                    // A clipped tile shows the matching part of the sprite, not a squeezed one.
                    const float u0 = us[col];
                    // With a step of 0.32 in a cell 0.68 wide, the third tile is 0.04 wide and
                    // takes the first eighth of the centre's u range.
                    const float u1 = us[col] + (us[col + 1] - us[col]) * (pw / stepW);
                    const float vBottom = vs[row];
                    const float vTop = vs[row] + (vs[row + 1] - vs[row]) * (ph / stepH);
                    const Rect uv{u0, vTop, u1 - u0, vBottom - vTop};
                    context.Quad(matrix, {x, y, pw, ph}, uv, color, texture);
                }
        }
}

} // namespace platform
