/*
 * Draws rectangles and text through the SDL renderer that the Renderer hands out, and does nothing
 * when there is none. Text comes as textures from the text renderer's cache, while FittingSize
 * uses measured widths to choose a size before Line is called.
 */
#include "platform/services/OverlayPainter.h"

#include "platform/video/Renderer.h"
#include "platform/video/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int MIN_TEXT_SIZE = 9;

Uint8 Byte(float value)
{
    return Color::ToByte(value);
}
} // namespace

OverlayPainter::OverlayPainter(Renderer& renderer) : m_renderer(renderer) {}

bool OverlayPainter::CanDraw() const
{
    return m_renderer.CanDraw();
}

int OverlayPainter::Width() const
{
    return m_renderer.ScreenWidth();
}

int OverlayPainter::Height() const
{
    return m_renderer.ScreenHeight();
}

void OverlayPainter::Fill(const Rect& area, Color color)
{
    SDL_Renderer* sdl = m_renderer.Sdl();
    if (!sdl) return;
    // Blend mode and colour are state of the shared SDL renderer, so both are set before each
    // fill.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_FRect rect{area.x, area.y, area.width, area.height};
    SDL_RenderFillRectF(sdl, &rect);
}

float OverlayPainter::Line(std::string_view text, int pixelSize, float x, float top, Color color, Align align)
{
    SDL_Renderer* sdl = m_renderer.Sdl();
    if (!sdl || text.empty()) return 0.0f;
    auto texture = m_renderer.Text().Cached(text, pixelSize);
    if (!texture) return 0.0f;
    // Colour and alpha are kept on the texture, so they are set for each draw rather than relying
    // on an earlier one.
    SDL_SetTextureColorMod(texture->Handle(), Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture->Handle(), Byte(color.a));
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    // For a width of 100 and x of 400, left starts at 400, right at 300 and centre at 350.
    const float left = align == Align::Left ? x : (align == Align::Right ? x - width : x - width * 0.5f);
    const SDL_FRect place{std::round(left), std::round(top), width, height};
    SDL_RenderCopyF(sdl, texture->Handle(), nullptr, &place);
    return height;
}

float OverlayPainter::TextWidth(std::string_view text, int pixelSize)
{
    return m_renderer.Text().Measure(text, pixelSize).x;
}

// Scales the size by the width ratio: preferred 40, measured 500 and maxWidth 300 give 24, less
// one is 23. At the minimum size the text may still be wider than maxWidth.
int OverlayPainter::FittingSize(std::string_view text, int preferred, float maxWidth)
{
    const float width = m_renderer.Text().Measure(text, preferred).x;
    if (width <= maxWidth || width <= 0.0f) return preferred;
    // Text width grows about linearly with the size; one step down keeps rounding inside.
    const int scaled = static_cast<int>(std::floor(static_cast<float>(preferred) * maxWidth / width)) - 1;
    return std::max(scaled, MIN_TEXT_SIZE);
}

} // namespace platform
