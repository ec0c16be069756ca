#pragma once

#include "platform/math/Vector2.h"
#include "platform/video/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// One stretch of text drawn with one font.
struct TextRun {
    std::string text;
    bool fallback = false; // a CJK or Hangul font instead of the Latin and Cyrillic one
    int font = 0;          // 0: primary, then the fallbacks in order
};

// Text through SDL_ttf with HarfBuzz shaping: DejaVu Sans for Latin and Cyrillic, Droid Sans
// Fallback for what DejaVu lacks (CJK), then Nanum Gothic for the Hangul syllables Debian's
// Droid Sans Fallback does not carry; picked per run of characters. Text is drawn
// white on transparent so a tint colours it without drawing it again.
class TextRenderer {
public:
    static constexpr const char* PRIMARY_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    static constexpr const char* HANGUL_FONT = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    // Unused cached texts are dropped after this many frames.
    static constexpr int CACHE_FRAMES = 120;
    // Fonts opened for a pixel size no text has used for this many frames are closed: a text
    // whose size animates meets a new size every frame, and each keeps its files open.
    static constexpr int FONT_FRAMES = 600;

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when the primary font could not be opened (logged once); calls then give nothing.
    bool Available(int pixelSize = 16);
    std::vector<TextRun> SplitRuns(std::string_view utf8, int pixelSize = 16);
    // Width and height in pixels of one line.
    Vector2 Measure(std::string_view utf8, int pixelSize);
    // The line as a surface (caller frees) or a new texture; none for empty text.
    SDL_Surface* RenderSurface(std::string_view utf8, int pixelSize);
    std::shared_ptr<Texture> RenderRun(std::string_view utf8, int pixelSize);
    // The same texture for the same text and size while it keeps being used.
    std::shared_ptr<Texture> Cached(std::string_view utf8, int pixelSize);
    std::size_t CacheSize() const { return m_cache.size(); }
    std::size_t FontSizesOpen() const { return m_fonts.size(); }
    void EndFrame();

private:
    struct Fonts {
        TTF_Font* primary = nullptr;
        std::vector<TTF_Font*> fallbacks; // may hold nulls for fonts not installed
        TTF_Font* At(int index) const { return index == 0 ? primary : fallbacks[index - 1]; }
        long lastUsed = 0;
    };
    struct CacheEntry {
        std::shared_ptr<Texture> texture;
        long lastUsed = 0;
    };
    Fonts* FontsFor(int pixelSize);
    static void Close(Fonts& fonts);

    SDL_Renderer* m_renderer;
    bool m_ttfReady = false;
    bool m_reportedMissing = false;
    std::map<int, Fonts> m_fonts;
    std::map<std::pair<std::string, int>, CacheEntry> m_cache;
    long m_frame = 0;
};

} // namespace platform
