/*
 * Turns lines of UTF-8 text into white surfaces and textures, mixing fonts within a line.
 * SplitRuns cuts the text by which font has the glyphs, RenderSurface draws the runs and joins
 * them on a shared baseline, and RenderRun and Cached build textures on top of it. Fonts per pixel
 * size and cached textures are stamped with the frame counter when used. EndFrame advances that
 * counter and drops what has gone unused too long, so it should run once per frame.
 */
#include "platform/video/TextRenderer.h"

#include "platform/log/Logger.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

namespace platform {
namespace {

constexpr int MIN_PIXEL_SIZE = 1;
constexpr int MAX_PIXEL_SIZE = 512;

// Decodes one UTF-8 character; malformed bytes read as U+FFFD and advance one byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length, 0 meaning it cannot start a character. The caller
    // must pass an index inside the text.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask keeps the lead's payload bits. For E4 B8 AD the length is 3, so the lead gives 4,
    // the next byte makes it 0x138 and the last one 0x4E2D.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead is skipped, so a valid character right after a cut-off one is still
            // read.
            ++at;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return cp;
}

// Spaces and marks stay with the run they are in, so a blank never splits a CJK phrase.
bool IsNeutral(char32_t cp) { return cp == U' ' || cp == U'\u3000' || (cp >= 0x300 && cp < 0x370); }

} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : m_renderer(renderer)
{
    if (TTF_Init() != 0) Logger::Error(std::string("TextRenderer: no font engine: ") + TTF_GetError());
    else m_ttfReady = true;
}

TextRenderer::~TextRenderer()
{
    m_cache.clear();
    // Fonts have to be closed while the font engine is still running, hence before TTF_Quit.
    for (auto& [size, fonts] : m_fonts) Close(fonts);
    if (m_ttfReady) TTF_Quit();
}

void TextRenderer::Close(Fonts& fonts)
{
    if (fonts.primary) TTF_CloseFont(fonts.primary);
    for (TTF_Font* font : fonts.fallbacks)
        if (font) TTF_CloseFont(font);
    // Clearing the pointers means a second Close on the same set does nothing.
    fonts = {};
}

TextRenderer::Fonts* TextRenderer::FontsFor(int pixelSize)
{
    if (!m_ttfReady) return nullptr;
    // Sizes outside the range share the font set of the nearest limit.
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (auto it = m_fonts.find(pixelSize); it != m_fonts.end()) {
        it->second.lastUsed = m_frame;
        // A set whose primary font failed to open is kept too, so later calls return null without
        // trying the files again.
        return it->second.primary ? &it->second : nullptr;
    }
    Fonts fonts;
    fonts.lastUsed = m_frame;
    fonts.primary = TTF_OpenFont(PRIMARY_FONT, pixelSize);
    for (const char* path : {FALLBACK_FONT, HANGUL_FONT}) {
        TTF_Font* font = TTF_OpenFont(path, pixelSize);
        if (!font && !m_reportedMissing) {
            m_reportedMissing = true;
            Logger::Error(fmt::format("TextRenderer: missing font {}: {}", path, TTF_GetError()));
        }
        // Nulls are stored as well, because a run's font number is the position in this list plus
        // one.
        fonts.fallbacks.push_back(font);
    }
    if (!fonts.primary && !m_reportedMissing) {
        m_reportedMissing = true;
        Logger::Error(fmt::format("TextRenderer: missing font {}: {}", PRIMARY_FONT, TTF_GetError()));
    }
    if (fonts.primary) TTF_SetFontHinting(fonts.primary, TTF_HINTING_LIGHT);
    for (TTF_Font* font : fonts.fallbacks)
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Map nodes do not move on insertion, so the returned pointer stays valid until EndFrame
    // erases that size.
    auto& stored = m_fonts[pixelSize] = fonts;
    return stored.primary ? &stored : nullptr;
}

bool TextRenderer::Available(int pixelSize) { return FontsFor(pixelSize) != nullptr; }

std::vector<TextRun> TextRenderer::SplitRuns(std::string_view utf8, int pixelSize)
{
    std::vector<TextRun> runs;
    Fonts* fonts = FontsFor(pixelSize);
    if (!fonts) return runs;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t start = at;
        const char32_t cp = NextCodepoint(utf8, at);
        // Font 0 also serves characters that none of the fonts has, so the primary font's
        // missing-glyph shape is drawn.
        int font = 0;
        if (!IsNeutral(cp) && !TTF_GlyphIsProvided32(fonts->primary, cp))
            for (std::size_t i = 0; i < fonts->fallbacks.size(); ++i)
                if (fonts->fallbacks[i] && TTF_GlyphIsProvided32(fonts->fallbacks[i], cp)) {
                    font = static_cast<int>(i) + 1;
                    break;
                }
        const std::string_view piece = utf8.substr(start, at - start);
        // A neutral character joins the run before it whatever its font; at the start of the text
        // it opens a primary run. Latin, space, CJK, space, CJK thus gives two runs, the first
        // ending in a space.
        if (!runs.empty() && (runs.back().font == font || IsNeutral(cp))) runs.back().text.append(piece);
        else runs.push_back({std::string(piece), font != 0, font});
    }
    return runs;
}

Vector2 TextRenderer::Measure(std::string_view utf8, int pixelSize)
{
    Fonts* fonts = FontsFor(pixelSize);
    if (!fonts || utf8.empty()) return {};
    int width = 0;
    int height = 0;
    for (const TextRun& run : SplitRuns(utf8, pixelSize)) {
        TTF_Font* font = fonts->At(run.font);
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) width += w;
        // The tallest font used sets the height, even if measuring its run failed.
        height = std::max(height, TTF_FontHeight(font));
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

SDL_Surface* TextRenderer::RenderSurface(std::string_view utf8, int pixelSize)
{
    Fonts* fonts = FontsFor(pixelSize);
    if (!fonts || utf8.empty()) return nullptr;
    struct Piece {
        SDL_Surface* surface;
        int advance;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    for (const TextRun& run : SplitRuns(utf8, pixelSize)) {
        TTF_Font* font = fonts->At(run.font);
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        // A run that cannot be drawn takes up no width, and the rest of the line closes up.
        if (!surface) continue;
        pieces.push_back({surface, std::max(w, 0), TTF_FontAscent(font)});
        ascent = std::max(ascent, TTF_FontAscent(font));
        // Ascent and descent are maximised separately, since the font reaching highest need not be
        // the one reaching lowest.
        descent = std::max(descent, TTF_FontHeight(font) - TTF_FontAscent(font));
    }
    if (pieces.empty()) return nullptr;
    // Runs sit at their shaped advances; the last one may overhang its advance.
    int lastStart = 0;
    for (const Piece& piece : pieces) {
        lastStart = width;
        width += piece.advance;
    }
    // With advances of 10 and 20 and a last surface 23 wide, the line becomes 33 wide instead of
    // 30, so the final glyph is not cut.
    width = std::max(width, lastStart + pieces.back().surface->w);
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(ascent + descent, 1), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    // Transparent white rather than transparent black: blending the soft glyph edges mixes in this
    // colour, and black would grey them.
    if (line) SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
    int x = 0;
    for (const Piece& piece : pieces) {
        if (line) {
            SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_BLEND);
            // Lines up the baselines: with a line ascent of 15, a font of ascent 12 is placed 3
            // pixels down.
            SDL_Rect place{x, ascent - piece.ascent, piece.surface->w, piece.surface->h};
            SDL_BlitSurface(piece.surface, nullptr, line, &place);
        }
        x += piece.advance;
        // Pieces are freed even when the line surface could not be created.
        SDL_FreeSurface(piece.surface);
    }
    return line;
}

std::shared_ptr<Texture> TextRenderer::RenderRun(std::string_view utf8, int pixelSize)
{
    SDL_Surface* surface = RenderSurface(utf8, pixelSize);
    if (!surface) return nullptr;
    auto texture = Texture::FromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> TextRenderer::Cached(std::string_view utf8, int pixelSize)
{
    auto key = std::make_pair(std::string(utf8), pixelSize);
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    auto texture = RenderRun(utf8, pixelSize);
    // Failures are not cached, so the next call tries again.
    if (texture) m_cache[std::move(key)] = {texture, m_frame};
    return texture;
}

void TextRenderer::EndFrame()
{
    ++m_frame;
    // A text last used in frame 10 survives through frame 130 and goes at 131. Users holding the
    // shared pointer keep their texture alive.
    std::erase_if(m_cache, [this](const auto& entry) { return m_frame - entry.second.lastUsed > CACHE_FRAMES; });
    for (auto it = m_fonts.begin(); it != m_fonts.end();) {
        if (m_frame - it->second.lastUsed <= FONT_FRAMES) {
            ++it;
            continue;
        }
        Close(it->second);
        it = m_fonts.erase(it);
    }
}

} // namespace platform
