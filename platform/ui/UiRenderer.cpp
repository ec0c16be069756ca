/*
 * Draws a list of UiDrawCommand through SDL in list order. Draw sets the clip for each command and
 * passes it to the method for its kind, which finds a texture, works out placement and texture
 * coordinates, and ends in AddQuad, where the quad joins the batch. Positions stay in pixels from
 * the bottom left until AddQuad and SetClip turn them over for SDL, whose y runs downwards. Both
 * need m_screenHeight, so Draw stores it first. Sprite names that failed to load are kept in
 * m_missing and not tried again.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/log/Logger.h"
#include "platform/ui/RawImage.h"
#include "platform/video/RenderContext.h"
#include "platform/video/RenderTexture.h"
#include "platform/video/Renderer.h"
#include "platform/video/Sprite.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/SpriteSheet.h"
#include "platform/video/TextRenderer.h"
#include "platform/video/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Canvas units per sprite pixel at 100 pixels per unit, as the art is authored.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

UiRenderer::UiRenderer(Renderer& renderer) : m_renderer(renderer), m_batch(renderer.Sdl()) {}

// Builds an origin and two edge vectors from three corners; the upper right one follows from them.
// Rotated and skewed quads therefore work, as long as they are parallelograms.
UiRenderer::Quad UiRenderer::QuadOf(const UiDrawCommand& command)
{
    const auto& c = command.corners;
    return {c[0], c[3] - c[0], c[1] - c[0]};
}

// The x and y arguments are fractions of the quad, 0,0 being its lower left; u0,v0 belongs to
// x0,y0 and u1,v1 to x1,y1. A null texture gives a plain coloured quad. offsetX moves the result
// by that many pixels along the quad's right edge.
void UiRenderer::AddQuad(const Quad& quad, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         const UiDrawCommand& command, void* texture, float offsetX)
{
    const SDL_Color color = ToSdlColor(command.color);
    // Dividing by the length makes the offset a distance in pixels; a quad without width gets no
    // shift, as it has no direction.
    const Vector2 shift = Length(quad.right) > 0.0f ? quad.right * (offsetX / Length(quad.right)) : Vector2{};
    auto vertex = [&](float fx, float fy, float u, float v) {
        const Vector2 p = quad.At(fx, fy) + shift;
        // On a screen 1080 high, y 100 from the bottom becomes 980 from the top.
        return SDL_Vertex{{p.x, m_screenHeight - p.y}, color, {u, v}};
    };
    const SDL_Vertex corners[4] = {vertex(x0, y0, u0, v0), vertex(x0, y1, u0, v1), vertex(x1, y1, u1, v1),
                                   vertex(x1, y0, u1, v0)};
    m_batch.AddQuad(static_cast<SDL_Texture*>(texture), SDL_BLENDMODE_BLEND, corners);
}

void UiRenderer::SetClip(const std::optional<Rect>& clip)
{
    if (clip == m_clip) return;
    // Quads waiting in the batch were added under the old clip, so they must be drawn before it
    // changes. Neighbouring commands with equal clips return above and can share a batch.
    m_batch.Flush();
    m_clip = clip;
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer.Sdl(), nullptr);
        return;
    }
    // SDL wants the top left corner: a clip from y 100 to 300 on a screen 1080 high starts at 780
    // with height 200.
    const SDL_Rect rect{int(std::floor(clip->x)), int(std::floor(m_screenHeight - clip->yMax())), int(std::ceil(clip->width)),
                        int(std::ceil(clip->height))};
    SDL_RenderSetClipRect(m_renderer.Sdl(), &rect);
}

// A name with '#' means a sheet and a sprite in it: "icons#star" loads the sheet "icons" and looks
// up "star". Returns null for an empty name, for one that failed before and for one that fails
// now.
std::shared_ptr<Sprite> UiRenderer::LoadSprite(const std::string& name, int largestPixels)
{
    if (name.empty() || m_missing.count(name)) return nullptr;
    std::shared_ptr<Sprite> sprite;
    if (const std::size_t hash = name.find('#'); hash != std::string::npos) {
        auto sheet = m_renderer.Sprites().LoadSheet(std::string_view(name).substr(0, hash), largestPixels);
        sprite = sheet ? sheet->Find(std::string_view(name).substr(hash + 1)) : nullptr;
        if (sheet && !sprite) Logger::Error("UI: no sprite " + name);
    } else {
        sprite = m_renderer.Sprites().Load(name, largestPixels);
    }
    if (!sprite) m_missing.insert(name); // logged once; no reload every frame
    return sprite;
}

void UiRenderer::Draw(const std::vector<UiDrawCommand>& commands, Vector2 screenPixels)
{
    if (!m_renderer.CanDraw()) return;
    m_screenHeight = screenPixels.y;
    m_batch.ResetStats();
    for (const UiDrawCommand& command : commands) {
        SetClip(command.clip);
        switch (command.kind) {
        case UiDrawCommand::Kind::Image: DrawImage(command); break;
        case UiDrawCommand::Kind::RawImage: DrawRaw(command); break;
        case UiDrawCommand::Kind::Text: DrawText(command); break;
        case UiDrawCommand::Kind::InlineSprite: DrawInlineSprite(command); break;
        }
    }
    // Needed even with SetClip next, which returns without flushing when no clip is set. The draw
    // call count is read after it to include this last batch.
    m_batch.Flush();
    // Leaves SDL unclipped for whatever draws next and keeps m_clip in step with it for the next
    // frame.
    SetClip(std::nullopt);
    m_lastDrawCalls = m_batch.DrawCalls();
}

void UiRenderer::DrawImage(const UiDrawCommand& command)
{
    const Quad quad = QuadOf(command);
    // An image with neither asset nor name is a plain rectangle in its colour.
    if (command.sprite.empty() && !command.spriteAsset) {
        AddQuad(quad, 0, 0, 1, 1, 0, 0, 1, 1, command, nullptr);
        return;
    }
    const int largest = int(std::ceil(std::max(Length(quad.right), Length(quad.up))));
    const bool sliced = command.imageType == Image::Type::Sliced;
    // A sprite asset wins over the name, which is loaded only without one.
    auto sprite = command.spriteAsset ? command.spriteAsset : LoadSprite(command.sprite, sliced ? 0 : largest);
    if (!sprite || !sprite->texture) return;
    if (sliced && sprite->HasBorder()) {
        DrawSliced(command, *sprite);
        return;
    }
    const float tw = float(sprite->texture->Width());
    const float th = float(sprite->texture->Height());
    const Rect r = sprite->rect;
    float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
    const float width = Length(quad.right);
    const float height = Length(quad.up);
    if (command.preserveAspect && r.width > 0.0f && r.height > 0.0f && width > 0.0f && height > 0.0f) {
        // The sprite's shape, as large as fits, centred.
        const float spriteAspect = r.width / r.height;
        if (width / height > spriteAspect) {
            // A square sprite in a box 200 by 100 gets a share of 0.5, so it spans x 0.25 to 0.75
            // at full height.
            const float share = height * spriteAspect / width;
            x0 = (1.0f - share) * 0.5f;
            x1 = 1.0f - x0;
        } else {
            const float share = width / spriteAspect / height;
            y0 = (1.0f - share) * 0.5f;
            y1 = 1.0f - y0;
        }
    }
    // Texture rows run downwards, so the lower edge takes the rect's yMax and the upper edge its
    // y.
    AddQuad(quad, x0, y0, x1, y1, r.x / tw, r.yMax() / th, r.xMax() / tw, r.y / th, command, sprite->texture->Handle());
}

// Cuts the sprite into three by three cells at its borders. Corners keep their size, edge cells
// stretch one way and the centre both ways.
void UiRenderer::DrawSliced(const UiDrawCommand& command, const Sprite& sprite)
{
    const Quad quad = QuadOf(command);
    const float width = Length(quad.right);
    const float height = Length(quad.up);
    if (width <= 0.0f || height <= 0.0f) return;
    // Borders keep their authored size on the canvas: sprite pixels at 100 per canvas unit.
    const float toScreen = REFERENCE_PIXELS_PER_UNIT / sprite.pixelsPerUnit * command.scale;
    // The border holds left, bottom, right and top in x, y, z and w. At 200 pixels per unit and a
    // scale of 2, one sprite pixel covers one screen pixel.
    float left = sprite.border.x * toScreen;
    float bottom = sprite.border.y * toScreen;
    float right = sprite.border.z * toScreen;
    float top = sprite.border.w * toScreen;
    // Borders wider than the image shrink together.
    if (left + right > width) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column has no width.
        const float k = width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > height) {
        const float k = height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float tw = float(sprite.texture->Width());
    const float th = float(sprite.texture->Height());
    const Rect r = sprite.rect;
    const float xs[4] = {0.0f, left / width, 1.0f - right / width, 1.0f};
    const float ys[4] = {0.0f, bottom / height, 1.0f - top / height, 1.0f};
    // Texture cuts use the unscaled border, so shrunken borders still show their whole art.
    const float us[4] = {r.x / tw, (r.x + sprite.border.x) / tw, (r.xMax() - sprite.border.z) / tw, r.xMax() / tw};
    // Texture rows run downwards: the sprite's bottom is its rect's last row.
    const float vs[4] = {r.yMax() / th, (r.yMax() - sprite.border.y) / th, (r.y + sprite.border.w) / th, r.y / th};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !command.fillCenter) continue;
            AddQuad(quad, xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row], us[column + 1], vs[row + 1],
                    command, sprite.texture->Handle());
        }
}

void UiRenderer::DrawRaw(const UiDrawCommand& command)
{
    if (!command.rawImage || !command.rawImage->Texture()) return;
    const auto& texture = command.rawImage->Texture()->GetTexture();
    if (!texture) return;
    const Rect uv = command.rawImage->UvRect();
    // The uv rectangle counts v from the bottom, so it is turned over: a full 0..1 rectangle gives
    // the lower edge v 1 and the upper edge v 0.
    AddQuad(QuadOf(command), 0, 0, 1, 1, uv.x, 1.0f - uv.y, uv.xMax(), 1.0f - uv.yMax(), command, texture->Handle());
}

void UiRenderer::DrawText(const UiDrawCommand& command)
{
    if (command.text.empty() || command.pixelSize <= 0.5f) return;
    // Text is rendered at whole pixel sizes, so nearby sizes can share a texture. The factor k
    // below makes up the difference: 17.4 uses the size 17 texture enlarged by 17.4 / 17.
    const int pixels = std::max(1, int(std::lround(command.pixelSize)));
    auto texture = m_renderer.Text().Cached(command.text, pixels);
    if (!texture) return;
    const Quad quad = QuadOf(command);
    const float width = Length(quad.right);
    const float height = Length(quad.up);
    if (width <= 0.0f || height <= 0.0f) return;
    // The texture keeps its own size; the run's box only places it (top left, on the line).
    const float k = command.pixelSize / float(pixels);
    const float fx = float(texture->Width()) * k / width;
    const float fy = float(texture->Height()) * k / height;
    // Starting at 1 - fy pins the texture to the top left of the box. Both fractions can pass 1,
    // in which case the text runs over the box instead of being squeezed.
    AddQuad(quad, 0, 1.0f - fy, fx, 1.0f, 0, 1, 1, 0, command, texture->Handle());
    // Bold is the same texture drawn again one pixel to the right.
    if (command.bold) AddQuad(quad, 0, 1.0f - fy, fx, 1.0f, 0, 1, 1, 0, command, texture->Handle(), 1.0f);
}

void UiRenderer::DrawInlineSprite(const UiDrawCommand& command)
{
    if (command.sprite.empty() || m_missing.count(command.sprite)) return;
    const Quad quad = QuadOf(command);
    const float width = Length(quad.right);
    const float height = Length(quad.up);
    auto sheet = m_renderer.Sprites().LoadSheet(command.sprite, int(std::ceil(std::max(width, height))));
    if (!sheet) {
        // Remembers the failed sheet, so later frames return at the top without another load.
        m_missing.insert(command.sprite);
        return;
    }
    // A negative index, such as the command's default of -1, picks the first sprite.
    auto sprite = sheet->At(static_cast<std::size_t>(std::max(command.spriteIndex, 0)));
    if (!sprite || !sprite->texture || width <= 0.0f || height <= 0.0f) return;
    // Fitted into the run's box, centred on the line, keeping the sprite's shape.
    const float aspect = sprite->rect.height > 0.0f ? sprite->rect.width / sprite->rect.height : 1.0f;
    // Tries the full width first and falls back to the full height. A square sprite in a box 40 by
    // 20 would be 40 high, so it becomes 20 by 20 with x0 at 0.25.
    float w = width;
    float h = width / aspect;
    if (h > height) {
        h = height;
        w = height * aspect;
    }
    const float x0 = (1.0f - w / width) * 0.5f;
    const float y0 = (1.0f - h / height) * 0.5f;
    const float tw = float(sprite->texture->Width());
    const float th = float(sprite->texture->Height());
    const Rect r = sprite->rect;
    AddQuad(quad, x0, y0, 1.0f - x0, 1.0f - y0, r.x / tw, r.yMax() / th, r.xMax() / tw, r.y / th, command,
            sprite->texture->Handle());
}

} // namespace platform
