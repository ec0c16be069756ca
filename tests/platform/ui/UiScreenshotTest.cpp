/*
 * Renders real frames and compares single pixels, or counts of pixels in a region, with the
 * colours the controls should show. The fixture lays out an options panel in canvas units on a
 * screen of half that size, so a point given from the canvas centre lands at 270 + x / 2, 480 + y
 * / 2 on screen. A frame has to run before its pixels are read, and input shows up in the frame
 * after it. Tests skip where the renderer cannot draw.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRenderer.h"
#include "platform/video/Camera.h"
#include "platform/video/PixelImage.h"
#include "platform/video/RenderTexture.h"
#include "platform/video/Renderer.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace platform;
using namespace ui_testing;

namespace {

// Compares red, green and blue but not alpha. The default tolerance is about 20 steps of 255,
// enough for small differences in blending and rounding.
bool Near(Color a, Color b, float tolerance = 0.08f)
{
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Screen pixels (origin bottom left) to the read-back image (rows from the top).
Color PixelAt(const PixelImage& image, float x, float y) { return image.At(int(x), image.height - 1 - int(y)); }

// A small options panel on a 540x960 screen (canvas 1080x1920 at half scale).
class UiScreenshotTest : public ::testing::Test {
protected:
    // The probed pixels in the tests follow from the positions and sizes given here, so moving a
    // control means working those pixels out again.
    UiScreenshotTest() : ui(540, 960)
    {
        SceneObject& cameraObject = ui.Scene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.backgroundColor = Color{0.1f, 0.1f, 0.15f, 1.0f};

        panel = &ui.ImageBox("Panel", nullptr, {0, 0}, {900, 1100});
        panel->SetSpriteName("sprites/fixture_sheet.json#panel");
        panel->SetType(Image::Type::Sliced);
        SceneObject* p = &panel->GetSceneObject();

        // Hangs from the panel's top edge: 40 units down, 120 high and 80 narrower than the panel.
        // On screen it fills y = 675 to 735, around the rows searched for white pixels.
        Label& title = ui.Rect("Title", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 120}).GetSceneObject().AddComponent<Label>();
        title.SetText("<b>Options</b>");
        title.SetFontSize(90);
        title.SetAlignment(Alignment::MiddleCenter);
        title.SetColor(Color{1, 1, 1, 1});

        // By the same reckoning this row covers y = 610 to 660 on screen.
        Label& coins = ui.Rect("Coins", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -190}, {-80, 100}).GetSceneObject().AddComponent<Label>();
        coins.SetText("You have <sprite=0> <color=#FFD24A>1,234</color> coins");
        coins.SetSpriteSheet("sprites/ui_icons.json");
        coins.SetFontSize(60);
        coins.SetAlignment(Alignment::MiddleCenter);
        coins.SetColor(Color{0.1f, 0.15f, 0.3f, 1});

        button = &ui.ImageBox("Play", p, {0, 150}, {500, 160});
        button->SetColor(Color{0.2f, 0.7f, 0.3f, 1});
        button->GetSceneObject().AddComponent<Button>();
        Label& play = ui.Rect("Caption", &button->GetSceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                          .GetSceneObject().AddComponent<Label>();
        play.SetText("Play");
        play.SetFontSize(70);
        play.SetAlignment(Alignment::MiddleCenter);

        Image& box = ui.ImageBox("Sound", p, {-250, -100}, {120, 120});
        box.SetColor(Color{0.95f, 0.95f, 0.95f, 1});
        toggle = &box.GetSceneObject().AddComponent<Toggle>();
        // The check takes no raycasts, so a tap on it reaches the box underneath, which carries
        // the toggle.
        check = &ui.ImageBox("Check", &box.GetSceneObject(), {0, 0}, {80, 80}, false);
        check->SetColor(Color{0.9f, 0.3f, 0.2f, 1});
        toggle->SetCheckGraphic(check);
        Label& sound = ui.Rect("SoundLabel", &box.GetSceneObject(), {1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {40, 0}, {400, 100})
                           .GetSceneObject().AddComponent<Label>();
        sound.SetText("Sound");
        sound.SetFontSize(60);
        sound.SetAlignment(Alignment::MiddleLeft);
        sound.SetColor(Color{0.1f, 0.15f, 0.3f, 1});

        RectTransform& track = ui.Box("Volume", p, {0, -330}, {700, 40});
        Image& trackImage = track.GetSceneObject().AddComponent<Image>();
        trackImage.SetColor(Color{0.3f, 0.3f, 0.35f, 1});
        slider = &track.GetSceneObject().AddComponent<Slider>();
        RectTransform& fill = ui.Rect("Fill", &track.GetSceneObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill.GetSceneObject().AddComponent<Image>().SetColor(Color{1.0f, 0.6f, 0.1f, 1});
        // Stretched to the track's height plus 40, the handle is 140 by 80 units, or 70 by 40
        // pixels. It is wider than high on purpose, so that keeping the coin's proportions leaves
        // bare strips at both sides.
        RectTransform& handle = ui.Rect("Handle", &track.GetSceneObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {140, 40});
        Image& coin = handle.GetSceneObject().AddComponent<Image>();
        coin.SetSpriteName("sprites/coin.svg");
        coin.SetPreserveAspect(true);
        slider->SetFillRect(&fill);
        slider->SetHandleRect(&handle);
        slider->SetValue(0.25f);
    }

    // Runs one whole engine frame and reads back what it drew. Callers check CanDraw first.
    PixelImage Frame()
    {
        ui.engine->RunFrame(1.0f / 60.0f);
        return ui.engine->Renderer().ReadPixels();
    }

    UiFixture ui;
    Image* panel = nullptr;
    Image* button = nullptr;
    Image* check = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
};

TEST_F(UiScreenshotTest, ASmallScreenDrawsItsControls)
{
    if (!ui.engine->Renderer().CanDraw()) GTEST_SKIP() << "no renderer on this machine";
    const PixelImage image = Frame();
    ASSERT_FALSE(image.Empty());
    testing_support::TempDir dir;
    const std::string path = (dir.Path() / "ui_screen.png").string();
    ASSERT_TRUE(ui.engine->Renderer().SaveScreenshot(path));
    // A rough sign that a picture was written, not a comparison of its content.
    EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
    // When the variable is set it names the file to which the picture is copied, replacing one
    // already there.
    if (const char* keep = std::getenv("BOPPLE_KEEP_SCREENSHOT")) std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);

    const Color background{0.1f, 0.1f, 0.15f, 1};
    const Color panelCentre{0x9c / 255.0f, 0xc3 / 255.0f, 0xe6 / 255.0f, 1};
    const Color panelRim{0x3a / 255.0f, 0x6e / 255.0f, 0xa5 / 255.0f, 1};
    EXPECT_TRUE(Near(PixelAt(image, 10, 10), background)) << "outside the panel";
    // At y = 600 the panel is bare: the button ends at 595 and the coins row begins at 610.
    EXPECT_TRUE(Near(PixelAt(image, 270, 600), panelCentre)) << "the sliced panel's centre";
    // The panel spans x 45..495; its 12-pixel border shows at half scale as 6 pixels.
    EXPECT_TRUE(Near(PixelAt(image, 47, 480), panelRim)) << "the border keeps its size";
    // Eight pixels in from the panel's edge at 45, past the 6 pixel border; the probe before it
    // was two pixels in.
    EXPECT_TRUE(Near(PixelAt(image, 53, 480), panelCentre));
    // The button (250x80 on screen around 270, 555) away from its caption.
    EXPECT_TRUE(Near(PixelAt(image, 160, 530), Color{0.2f, 0.7f, 0.3f, 1}));
    // The check in the toggle box at (145, 430).
    EXPECT_TRUE(Near(PixelAt(image, 145, 430), Color{0.9f, 0.3f, 0.2f, 1}));
    // The slider's fill to a quarter of its 350-pixel track from x = 95, then the track.
    EXPECT_TRUE(Near(PixelAt(image, 120, 315), Color{1.0f, 0.6f, 0.1f, 1}));
    // Right of the fill, which ends at 182.5, and of the handle box, which ends at 217.5, but
    // still on the track, which runs to 445.
    EXPECT_TRUE(Near(PixelAt(image, 400, 315), Color{0.3f, 0.3f, 0.35f, 1}));
    // The handle keeps the coin round inside its wider box: its edges show the track and fill.
    EXPECT_TRUE(Near(PixelAt(image, 183 + 28, 315), Color{0.3f, 0.3f, 0.35f, 1})) << "right of the coin";
    // The handle's centre is at 95 + 350 / 4 = 182.5. The coin, 40 pixels high, reaches 20 to each
    // side, while the box reaches 35, so 28 to the right lies inside the box but beyond the coin.
    EXPECT_FALSE(Near(PixelAt(image, 183, 315), Color{0.3f, 0.3f, 0.35f, 1})) << "the coin itself";

    // The title's letters: white pixels in its row, 20 to 80 pixels below the panel's top at 755.
    int white = 0;
    // Each match adds one. The panel behind the letters has a red of about 0.61, too far from
    // white to be counted.
    for (int x = 150; x < 390; ++x)
        for (int y = 680; y < 730; ++y) white += Near(PixelAt(image, float(x), float(y)), Color::White(), 0.1f);
    EXPECT_GT(white, 50) << "title text drawn";
    // The gold number after the inline coin.
    int gold = 0;
    for (int x = 60; x < 480; ++x)
        for (int y = 615; y < 655; ++y) gold += Near(PixelAt(image, float(x), float(y)), Color{1.0f, 0.82f, 0.29f, 1}, 0.1f);
    // The threshold is low because glyph edges blend with the panel and fall outside the
    // tolerance.
    EXPECT_GT(gold, 20) << "coloured run and coin drawn";
}

TEST_F(UiScreenshotTest, TappingTheToggleHidesItsCheckOnTheNextFrame)
{
    if (!ui.engine->Renderer().CanDraw()) GTEST_SKIP() << "no renderer on this machine";
    // Gives the new controls a full frame, with the check showing, before the tap.
    Frame();
    ui.Tap({145, 430});
    EXPECT_FALSE(toggle->IsOn());
    const PixelImage image = Frame();
    // With the check gone, the box's own light colour shows at the same pixel.
    EXPECT_TRUE(Near(PixelAt(image, 145, 430), Color{0.95f, 0.95f, 0.95f, 1}));
}

} // namespace

namespace {

// Two cameras share the scene: one clears the screen to black, the other clears a texture to pink,
// and the raw image shows that texture. A single frame must be enough, so the texture has to be
// filled before the interface is drawn.
TEST(UiRawImage, ShowsWhatACameraRendersIntoATexture)
{
    UiFixture ui(540, 960);
    if (!ui.engine->Renderer().CanDraw()) GTEST_SKIP() << "no renderer on this machine";
    SceneObject& main = ui.Scene().CreateObject("Main");
    main.AddComponent<Camera>().backgroundColor = Color::Black();
    SceneObject& filming = ui.Scene().CreateObject("Filming");
    Camera& camera = filming.AddComponent<Camera>();
    camera.backgroundColor = Color{0.8f, 0.1f, 0.6f, 1};
    auto target = RenderTexture::Create(ui.engine->Renderer(), 64, 64);
    ASSERT_NE(target, nullptr);
    camera.SetTargetTexture(target);
    RawImage& raw = ui.Box("Portrait", nullptr, {0, 0}, {400, 400}).GetSceneObject().AddComponent<RawImage>();
    raw.SetTexture(target);
    ui.engine->RunFrame(1.0f / 60.0f);
    const PixelImage image = ui.engine->Renderer().ReadPixels();
    // The image is 200 pixels square on screen, from x = 170 to 370, so this point is inside it
    // and x = 20 is outside.
    EXPECT_TRUE(Near(PixelAt(image, 270, 480), Color{0.8f, 0.1f, 0.6f, 1}));
    EXPECT_TRUE(Near(PixelAt(image, 20, 480), Color::Black()));
    raw.SetColor(Color{1, 1, 1, 0.5f});
    ui.engine->RunFrame(1.0f / 60.0f);
    // Half of the pink over black: 0.8, 0.1 and 0.6 become 0.4, 0.05 and 0.3.
    EXPECT_TRUE(Near(ui.engine->Renderer().ReadPixels().At(270, 480), Color{0.4f, 0.05f, 0.3f, 1})) << "tinted by its alpha";
}

} // namespace
