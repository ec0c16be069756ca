/*
 * Loads art by asset name and checks its size, its sharing and the refusal of bad names, then
 * saves frames as PNG files and decodes them again with SDL_image. The sprite library belongs to
 * the scene's renderer, so each test that uses it keeps a VideoScene alive around it. Failures are
 * checked twice, by the returned value and by the captured log. One test builds an Engine directly
 * because its frame count and screenshot path must be set before the engine exists.
 */
#include "VideoTestScene.h"

#include "platform/log/LogCapture.h"
#include "platform/video/SpriteLibrary.h"
#include "support/TestPaths.h"

#include <SDL_image.h>

#include <fstream>

using namespace platform;
using namespace video_test;

namespace {

TEST(SpriteLibraryTest, SvgArtKeepsItsWorldSizeAtAnyResolution)
{
    VideoScene scene;
    SpriteLibrary& sprites = scene.GetRenderer().Sprites();
    auto coin = sprites.Load("sprites/coin.svg");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->texture->Width(), 64);
    // 64 pixels for 0.64 units means 100 pixels a unit at the art's own size.
    EXPECT_NEAR(coin->WorldSize().x, 0.64f, 1e-4f);
    // A bigger use re-rasterises the same sprite in place.
    auto again = sprites.Load("sprites/coin.svg", 256);
    EXPECT_EQ(again, coin);
    EXPECT_EQ(coin->texture->Width(), 256);
    // With 256 pixels the sprite must count 400 pixels a unit to stay 0.64 wide: resolution and
    // pixels per unit grow by the same factor of 4.
    EXPECT_NEAR(coin->WorldSize().x, 0.64f, 1e-4f);
    // A smaller one leaves it sharp.
    sprites.Load("sprites/coin.svg", 32);
    EXPECT_EQ(coin->texture->Width(), 256);
}

TEST(SpriteLibraryTest, SheetsGiveNamedRectanglesInOrder)
{
    VideoScene scene;
    auto sheet = scene.GetRenderer().Sprites().LoadSheet("sprites/fixture_sheet.json", 96);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->Count(), 2u);
    EXPECT_EQ(sheet->At(0)->name, "panel");
    auto centre = sheet->Find("centre");
    ASSERT_NE(centre, nullptr);
    EXPECT_FLOAT_EQ(centre->rect.x, 24.0f); // art pixels x2 at 96 pixels
    EXPECT_FLOAT_EQ(centre->rect.width, 48.0f);
    EXPECT_FLOAT_EQ(centre->pivot.y, 0.0f);
    EXPECT_FLOAT_EQ(sheet->At(0)->border.x, 24.0f);
    // 48 texture pixels are 24 art pixels, and at 100 art pixels a unit that is 0.24. Dividing the
    // texture width by 100 would wrongly double it.
    EXPECT_NEAR(centre->WorldSize().x, 0.24f, 1e-4f);
    // Two entries have indexes 0 and 1; one past the end gives null.
    EXPECT_EQ(sheet->At(2), nullptr);
}

TEST(SpriteLibraryTest, NamesLeavingTheAssetRootAndMissingFilesAreRefused)
{
    VideoScene scene;
    SpriteLibrary& sprites = scene.GetRenderer().Sprites();
    // Made after the scene, so the error count below is about the loads and not about start-up.
    LogCapture capture;
    for (const char* name : {"../secret.png", "sprites/../../x.svg", "/etc/passwd", "sprites\\coin.svg", ""})
        EXPECT_EQ(sprites.Load(name), nullptr) << name;
    EXPECT_EQ(sprites.Load("sprites/none.svg"), nullptr);
    EXPECT_EQ(sprites.LoadSheet("sprites/none.json"), nullptr);
    std::size_t errors = 0;
    for (const auto& line : capture.Lines()) errors += line.level == LogLevel::Error ? 1 : 0;
    // Five refused names and two missing files make seven, so each failed load must log exactly
    // one error.
    EXPECT_EQ(errors, 7u);
    EXPECT_TRUE(capture.Contains("SpriteLibrary: refused asset name '../secret.png'"));
    EXPECT_TRUE(capture.Contains("SpriteLibrary: missing image 'sprites/none.svg'"));
}

TEST(ScreenshotTest, TheFrameIsWrittenAsPng)
{
    VideoScene scene;
    scene.AddSprite("red", scene.SolidSprite(Color::Red()), {0, 0, 0});
    scene.Frame();
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    ASSERT_TRUE(scene.GetRenderer().SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 64);
    EXPECT_EQ(loaded->h, 64);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // Rows are stepped by the pitch, which may be larger than width times 4. In ABGR8888 on a
    // little-endian machine the bytes of a pixel lie as R, G, B, A, so index 0 is red and index 2
    // is blue.
    const auto* centre = static_cast<const Uint8*>(rgba->pixels) + 32 * rgba->pitch + 32 * 4;
    // Bounds instead of exact 255 and 0 leave room for small rounding in drawing and conversion.
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[2], 15);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    LogCapture capture;
    // The parent folders do not exist, so the file cannot be created; the call must return false
    // and log the reason.
    EXPECT_FALSE(scene.GetRenderer().SaveScreenshot((dir.Path() / "no" / "such" / "dir.png").string()));
    bool reported = false;
    for (const auto& text : capture.Texts())
        reported = reported || text.starts_with("Renderer: could not write the screenshot");
    EXPECT_TRUE(reported);
}

TEST(ScreenshotTest, TheCommandLineShotIsTakenAfterTheLastFrame)
{
    testing_support::TempDir dir;
    // The static helper gives the same headless options a VideoScene uses, here with a smaller
    // frame.
    EngineOptions options = VideoScene::MakeOptions(32, 32);
    options.frames = 3;
    options.screenshotPath = (dir.Path() / "last.png").string();
    Engine engine(options);
    SceneObject& cameraObject = engine.GetScene().CreateObject("camera");
    // With no sprites the whole frame is background, so the first pixel, read below without any
    // offset, is as good as another.
    cameraObject.AddComponent<Camera>().backgroundColor = Color::Green();
    // Run returns on its own after the three frames; 0 is its success code.
    EXPECT_EQ(engine.Run(), 0);
    SDL_Surface* loaded = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* pixel = static_cast<const Uint8*>(rgba->pixels);
    EXPECT_LT(pixel[0], 15);
    EXPECT_GT(pixel[1], 240);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST(ScreenshotTest, HeadlessDrawsWithTheOpenGlRenderer)
{
    VideoScene scene;
    EXPECT_EQ(scene.GetRenderer().BackendName(), "opengl");
}

} // namespace
