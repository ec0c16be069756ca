/*
 * Checks the sprite draw modes that fill a chosen size, and mirroring. Test images are painted
 * pixel by pixel in memory, which makes the expected colour at each sample point known. The sliced
 * test runs once for each listed size and works out its sample points from that size, while the
 * tiled and flip tests use fixed positions.
 */
#include "VideoTestScene.h"

#include "platform/video/SortingLayers.h"

using namespace platform;
using namespace video_test;

namespace {

// 12x12 pixels: 3-pixel red corners, green edges, blue centre; borders of 3 pixels.
std::shared_ptr<Sprite> FramedSprite(VideoScene& scene)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_ABGR8888);
    // The format has 32 bits a pixel, so the pixels can be written as whole Uint32 values.
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edgeX = x < 3 || x >= 9;
            const bool edgeY = y < 3 || y >= 9;
            const Uint32 color = edgeX && edgeY ? SDL_MapRGBA(surface->format, 255, 0, 0, 255)
                               : edgeX || edgeY ? SDL_MapRGBA(surface->format, 0, 255, 0, 255)
                                                : SDL_MapRGBA(surface->format, 0, 0, 255, 255);
            // The pitch counts bytes and may include padding, so a row's start is found from pitch
            // / 4 and not from the width.
            pixels[y * (surface->pitch / 4) + x] = color;
        }
    auto texture = Texture::FromSurface(scene.GetRenderer().Sdl(), surface);
    // The surface still belongs to this function once the texture is made, so it is freed here.
    SDL_FreeSurface(surface);
    // 3 texture pixels a unit: each border is one unit (8 screen pixels at depth 10).
    auto sprite = Sprite::FromTexture(texture, 3.0f);
    sprite->border = {3, 3, 3, 3};
    return sprite;
}

struct SliceCase {
    float width;
    float height;
};

// GoogleTest finds this function through the type's namespace, so it has to stay beside SliceCase.
// The test names below are made from its output.
void PrintTo(const SliceCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class SlicedSizes : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SlicedSizes, CornersKeepTheirSizeAtAnySize)
{
    const SliceCase c = GetParam();
    VideoScene scene;
    SpriteRenderer& sprite = scene.AddSprite("panel", FramedSprite(scene), {0, 0, 0}, SortingLayers::Level);
    sprite.SetDrawMode(SpriteDrawMode::Sliced);
    sprite.SetSize({c.width, c.height});
    const PixelImage frame = scene.Frame();
    // The panel in pixels (8 a unit, centred on 32).
    const int left = static_cast<int>(32 - c.width * 4);
    const int right = static_cast<int>(32 + c.width * 4) - 1;
    const int top = static_cast<int>(32 - c.height * 4);
    const int bottom = static_cast<int>(32 + c.height * 4) - 1;
    // Samples one pixel inside each corner and, for two of them, six pixels in. Corners are 8
    // pixels wide, but plain stretching at 3 by 3 would shrink them to 6 and the deeper points
    // would no longer be red.
    for (auto [x, y] : {std::pair{left + 1, top + 1}, {right - 1, top + 1}, {left + 1, bottom - 1},
                        {right - 1, bottom - 1}, {left + 6, top + 6}, {right - 6, bottom - 6}})
        EXPECT_TRUE(PixelIs(frame, x, y, Color::Red())) << "corner at " << c.width << "x" << c.height;
    EXPECT_TRUE(PixelIs(frame, 32, top + 4, Color::Green())) << "top edge";
    EXPECT_TRUE(PixelIs(frame, left + 4, 32, Color::Green())) << "left edge";
    EXPECT_TRUE(PixelIs(frame, 32, 32, Color::Blue())) << "centre";
    // Catches corners that grow: stretched to 7 by 6, they would be 14 by 12 pixels and this point
    // would be red.
    EXPECT_TRUE(PixelIs(frame, left + 9, top + 9, Color::Blue())) << "the corner ends after one unit";
}

// Names come out as 3x3, 5x3 and 7x6. GoogleTest accepts only letters, digits and underscores in
// them, so a fractional size, which prints a dot, would need another name.
INSTANTIATE_TEST_SUITE_P(Sizes, SlicedSizes,
                         ::testing::Values(SliceCase{3, 3}, SliceCase{5, 3}, SliceCase{7, 6}),
                         [](const auto& info) { return testing::PrintToString(info.param); });

TEST(SlicedSpriteTest, TiledModeRepeatsTheCentreInsteadOfStretchingIt)
{
    VideoScene scene;
    // Left half red, right half blue, no borders: tiles of 2 units side by side.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            pixels[y * (surface->pitch / 4) + x] = x < 2 ? SDL_MapRGBA(surface->format, 255, 0, 0, 255)
                                                         : SDL_MapRGBA(surface->format, 0, 0, 255, 255);
    auto texture = Texture::FromSurface(scene.GetRenderer().Sdl(), surface);
    SDL_FreeSurface(surface);
    // Keeps the scaled colours from blending where red meets blue.
    SDL_SetTextureScaleMode(texture->Handle(), SDL_ScaleModeNearest);
    SpriteRenderer& sprite = scene.AddSprite("tiles", Sprite::FromTexture(texture, 2.0f), {0, 0, 0});
    sprite.SetDrawMode(SpriteDrawMode::Tiled);
    // The image is 4 pixels at 2 a unit, so 6 units hold three whole tiles. Each sample lies in
    // the middle of an 8-pixel stripe, from column 12 to column 52; stretching would give just two
    // wide halves.
    sprite.SetSize({6, 1});
    const PixelImage frame = scene.Frame();
    // Pixels 8..56: red, blue, red, blue, red, blue in 8-pixel steps.
    for (int tile = 0; tile < 6; ++tile)
        EXPECT_TRUE(PixelIs(frame, 8 + tile * 8 + 4, 32, tile % 2 == 0 ? Color::Red() : Color::Blue())) << tile;
}

TEST(SlicedSpriteTest, FlipMirrorsAboutThePivot)
{
    VideoScene scene;
    auto sprite = scene.SolidSprite(Color::Red());
    // Puts the pivot on the left edge, so the sprite covers columns 32 to 39 and, once flipped, 24
    // to 31. A flip about its own centre would leave it where it was.
    sprite->pivot = {0.0f, 0.5f};
    SpriteRenderer& renderer = scene.AddSprite("flag", sprite, {0, 0, 0});
    EXPECT_TRUE(PixelIs(scene.Frame(), 36, 32, Color::Red()));
    renderer.SetFlipX(true);
    const PixelImage frame = scene.Frame();
    EXPECT_TRUE(PixelIs(frame, 36, 32, Color::Black()));
    EXPECT_TRUE(PixelIs(frame, 28, 32, Color::Red()));
}

} // namespace
