/*
 * Exercises the text renderer of a headless scene from single glyphs up to a label in the world.
 * Glyph coverage is judged by comparing bitmaps, since a font without a character still draws
 * something. Other tests follow how a line is split between the main and the fallback font, and
 * how cached text and open font sizes age. That ageing advances with EndFrame, which those tests
 * call themselves instead of running frames.
 */
#include "VideoTestScene.h"

#include "platform/video/TextRenderer.h"
#include "platform/video/WorldText.h"

#include <cstring>
#include <string>
#include <vector>

using namespace platform;
using namespace video_test;

namespace {

// The surface as plain RGBA bytes, so two renderings can be compared.
PixelImage Pixels(SDL_Surface* surface)
{
    PixelImage image;
    // A null surface becomes an empty image, which callers detect with Empty(). Any other surface
    // is freed below, so it must not be used again after the call.
    if (!surface) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    image.width = rgba->w;
    image.height = rgba->h;
    // The image is packed at width times 4 bytes a row, while the surface may pad its rows.
    // Copying row by row leaves the padding out, which would otherwise spoil the byte comparison.
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
    return image;
}

// Counts pixels by alpha, every fourth byte from index 3, and ignores those at 128 or below, so
// faint smoothed edges do not count as ink.
int InkedPixels(const PixelImage& image)
{
    int count = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) count += image.rgba[i] > 128 ? 1 : 0;
    return count;
}

// U+0378 is unassigned: both fonts can only draw their missing-glyph box for it.
const std::string BOX = "\xCD\xB8";

// Each string holds one character as UTF-8, which may take several bytes; the test never has to
// split text itself.
struct Sample {
    const char* language;
    std::vector<std::string> characters;
    // Whether the whole line is expected to come from the fallback font.
    bool fallback;
};

void PrintTo(const Sample& s, std::ostream* out) { *out << s.language; }

class TextSamples : public ::testing::TestWithParam<Sample> {};

TEST_P(TextSamples, EveryCharacterHasARealGlyph)
{
    const Sample& sample = GetParam();
    VideoScene scene;
    TextRenderer& text = scene.GetRenderer().Text();
    ASSERT_TRUE(text.Available());
    // Rendered at the same size 32 as the samples; at another size the bitmaps would differ and
    // every comparison would pass.
    const PixelImage box = Pixels(text.RenderSurface(BOX, 32));
    // A blank box would prove nothing, so the reference itself must show ink first.
    ASSERT_GT(InkedPixels(box), 0);
    std::string line;
    for (const std::string& character : sample.characters) {
        const PixelImage glyph = Pixels(text.RenderSurface(character, 32));
        ASSERT_FALSE(glyph.Empty()) << character;
        EXPECT_GT(InkedPixels(glyph), 0) << character;
        // Equal size and equal bytes together mean the font had no glyph for this character.
        const bool sameAsBox = glyph.width == box.width && glyph.height == box.height && glyph.rgba == box.rgba;
        EXPECT_FALSE(sameAsBox) << sample.language << " '" << character << "' came out as the missing-glyph box";
        line += character;
    }
    const auto runs = text.SplitRuns(line, 32);
    // One run for the joined characters shows that a single font serves the whole line.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].fallback, sample.fallback) << sample.language;
    EXPECT_GT(text.Measure(line, 32).x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextSamples,
                         ::testing::Values(Sample{"Latin", {"H", "e", "l", "o", "\xC3\xA9"}, false},
                                           Sample{"Cyrillic", {"\xD0\x9F", "\xD1\x80", "\xD0\xB8", "\xD0\xB2", "\xD1\x82"}, false},
                                           Sample{"Japanese", {"\xE6\x97\xA5", "\xE6\x9C\xAC", "\xE3\x81\x93", "\xE3\x82\xAB"}, true},
                                           Sample{"Korean", {"\xED\x95\x9C", "\xEA\xB5\xAD", "\xEC\x96\xB4"}, true}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(TextRendererTest, MixedTextSplitsIntoRunsPerFont)
{
    VideoScene scene;
    TextRenderer& text = scene.GetRenderer().Text();
    // "Score: 日本 ok" -> Latin, CJK (with its trailing blank), Latin.
    const auto runs = text.SplitRuns("Score: \xE6\x97\xA5\xE6\x9C\xAC ok", 24);
    // A blank stays with the run before it, so the one after the Japanese text opens no run of its
    // own.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Score: ");
    EXPECT_FALSE(runs[0].fallback);
    EXPECT_EQ(runs[1].text, "\xE6\x97\xA5\xE6\x9C\xAC ");
    EXPECT_TRUE(runs[1].fallback);
    EXPECT_EQ(runs[2].text, "ok");
    // The line is as wide as its runs together.
    const float whole = text.Measure("Score: \xE6\x97\xA5\xE6\x9C\xAC ok", 24).x;
    float parts = 0.0f;
    for (const auto& run : runs) parts += text.Measure(run.text, 24).x;
    // The pixel of slack allows for rounding when each run is measured alone.
    EXPECT_NEAR(whole, parts, 1.0f);
    EXPECT_EQ(text.RenderRun("", 24), nullptr);
    // Malformed UTF-8 neither crashes nor loops.
    EXPECT_FALSE(text.SplitRuns("\xFF\xE6\x97", 24).empty());
}

TEST(TextRendererTest, CachedTextIsReusedUntilUnused)
{
    VideoScene scene;
    TextRenderer& text = scene.GetRenderer().Text();
    auto first = text.Cached("42", 20);
    // The same text and size must give the very same object; a different text must not.
    EXPECT_EQ(text.Cached("42", 20), first);
    EXPECT_NE(text.Cached("43", 20), first);
    // Runs CACHE_FRAMES + 2 times, past the limit for both entries. The variable first still holds
    // its text, yet the cache lets its own entry go.
    for (int i = 0; i <= TextRenderer::CACHE_FRAMES + 1; ++i) text.EndFrame();
    EXPECT_EQ(text.CacheSize(), 0u);
}

// A text whose size animates opens fonts at every size it passes; the sizes it left go again,
// while the one still in use stays open and keeps drawing.
TEST(TextRendererTest, FontsOfSizesNoLongerUsedAreClosed)
{
    VideoScene scene;
    TextRenderer& text = scene.GetRenderer().Text();
    ASSERT_TRUE(text.Available(24));
    for (int size = 10; size < 60; ++size) {
        EXPECT_GT(text.Measure("Score", size).x, 0.0f);
        text.EndFrame();
    }
    // Sizes 10 to 59 are 50, and the 24 asked for above is among them. This needs FONT_FRAMES to
    // be long enough for size 10 to outlast the whole loop.
    EXPECT_EQ(text.FontSizesOpen(), 50u);
    for (int frame = 0; frame <= TextRenderer::FONT_FRAMES + 1; ++frame) {
        // Measuring counts as use, so size 24 is renewed each frame while the other 49 grow old.
        text.Measure("Score", 24);
        text.EndFrame();
    }
    EXPECT_EQ(text.FontSizesOpen(), 1u);
    EXPECT_GT(text.Measure("Score", 24).x, 0.0f);
    EXPECT_GT(text.Measure("Score", 40).x, 0.0f) << "a closed size opens again when it is wanted";
    EXPECT_EQ(text.FontSizesOpen(), 2u);
}

TEST(TextRendererTest, WorldTextDrawsAndRendersOnlyOnChange)
{
    VideoScene scene;
    SceneObject& object = scene.engine.GetScene().CreateObject("score");
    auto& label = object.AddComponent<WorldText>();
    label.SetText("\xE2\x96\x88\xE2\x96\x88"); // two full blocks: solid ink in the middle
    label.SetPixelSize(32);
    // The 32-pixel text is drawn at 8 pixels a unit, and the camera also shows 8 pixels a unit, so
    // one text pixel lands on about one screen pixel and the blocks cover the centre.
    label.SetPixelsPerUnit(8.0f);
    label.SetColor(Color::Green());
    PixelImage frame = scene.Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 32, Color::Green()));
    scene.Frame();
    label.SetColor(Color::Red()); // a tint, not a new texture
    frame = scene.Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 32, Color::Red()));
    // Three frames and one colour change have passed, with a single rendering of the text.
    EXPECT_EQ(label.RenderCount(), 1);
    label.SetText("1");
    scene.Frame();
    EXPECT_EQ(label.RenderCount(), 2);
}

} // namespace
