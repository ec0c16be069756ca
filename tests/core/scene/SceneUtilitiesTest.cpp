/*
 * Exercises three small scene components: a frame rate label, a marker that makes an object
 * persistent, and one that copies a sorting layer and order to renderers. Text and rectangle
 * results are checked by direct calls. What depends on the frame loop runs in a headless engine,
 * where RunFrame starts the components and draws, and the pixels are then read back.
 */
#include "core/scene/Framerate.h"
#include "core/scene/MakePersistent.h"
#include "core/scene/SortingLayer.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/video/Camera.h"
#include "platform/video/PixelImage.h"
#include "platform/video/Renderer.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Framerate, ShowsWholeFramesPerSecondAndSurvivesAZeroFrame)
{
    // The rate is one over the frame time with the fraction not shown: 1 / 0.0625 is 16 and 1 /
    // 0.3 is 3.33, shown as 3. Zero and negative times give 0 instead of a division result.
    EXPECT_EQ(LGF::Framerate::Text(0.0625f), "FPS16");
    EXPECT_EQ(LGF::Framerate::Text(0.5f), "FPS2");
    EXPECT_EQ(LGF::Framerate::Text(0.3f), "FPS3");
    EXPECT_EQ(LGF::Framerate::Text(0.0f), "FPS0");
    EXPECT_EQ(LGF::Framerate::Text(-1.0f), "FPS0");

    platform::Scene scene;
    auto& framerate = scene.CreateObject("Fps").AddComponent<LGF::Framerate>();
    framerate.OnGUI(960, 0.02f);
    // The 20 pixel high box ends at the bottom of a 960 pixel screen, so its top is 960 - 20 =
    // 940.
    EXPECT_EQ(framerate.rect, (platform::Rect{0.0f, 940.0f, 60.0f, 20.0f}));
    EXPECT_EQ(framerate.ShownText(), "FPS50");
}

TEST(MakePersistent, MarksItsObjectAndEverythingBelowIt)
{
    platform::Scene scene;
    auto& kept = scene.CreateObject("Kept");
    auto& child = scene.CreateObject("Child", &kept);
    auto& other = scene.CreateObject("Other");
    kept.AddComponent<LGF::MakePersistent>();
    EXPECT_TRUE(LGF::MakePersistent::IsPersistent(kept));
    // The component sits on the parent alone, yet the child counts as persistent too.
    EXPECT_TRUE(LGF::MakePersistent::IsPersistent(child));
    EXPECT_FALSE(LGF::MakePersistent::IsPersistent(other));
}

namespace {

platform::EngineOptions Headless(int width, int height)
{
    platform::EngineOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

} // namespace

TEST(SortingLayer, AppliesItsLayerAndOrderToTheObjectsRenderersOnceAtStart)
{
    platform::Engine engine(Headless(32, 32));
    platform::Scene& scene = engine.GetScene();
    platform::SceneObject& object = scene.CreateObject("Sorted");
    auto& sprite = object.AddComponent<platform::SpriteRenderer>();
    auto& text = object.AddComponent<platform::WorldText>();
    auto& below = scene.CreateObject("Below", &object).AddComponent<platform::SpriteRenderer>();
    // 3 differs from both the default and the 12 set below, so an unwanted write to this child
    // would show.
    below.SetSortingOrder(3);
    auto& sorting = object.AddComponent<LGF::SortingLayer>();
    // Both fields have to be set before the first frame, because that is when the component
    // applies them.
    sorting.m_layer = platform::SortingLayers::Water;
    sorting.m_sortingOrder = 12;

    engine.RunFrame(1.0f / 60.0f);
    for (platform::RenderComponent* renderer : std::vector<platform::RenderComponent*>{&sprite, &text}) {
        EXPECT_EQ(renderer->SortingLayerId(), platform::SortingLayers::Water);
        EXPECT_EQ(renderer->SortingOrder(), 12);
    }
    // A renderer further down keeps its own settings.
    EXPECT_EQ(below.SortingLayerId(), platform::SortingLayers::Default);
    EXPECT_EQ(below.SortingOrder(), 3);

    // A later change by other code must survive: the second frame would put 12 back if the
    // component applied its values every frame.
    sprite.SetSortingOrder(1);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(sprite.SortingOrder(), 1);
}

TEST(Framerate, DrawsItsTextAtTheBottomLeftOfTheScreen)
{
    constexpr int W = 160;
    constexpr int H = 120;
    platform::Engine engine(Headless(W, H));
    platform::Scene& scene = engine.GetScene();
    platform::SceneObject& cameraObject = scene.CreateObject("Camera");
    // Moving the camera off the origin shows that the label is placed relative to the view and not
    // at a fixed world position.
    cameraObject.GetTransform().SetPosition({3.0f, 1.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.backgroundColor = platform::Color::Black();
    auto& framerate = scene.CreateObject("Fps").AddComponent<LGF::Framerate>();

    engine.RunFrame(0.02f);
    platform::WorldText* label = framerate.Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "FPS50");
    // Projecting the label back to the screen should give (0, 0), the bottom left corner in screen
    // coordinates.
    const platform::Vector3 corner = camera.WorldToScreenPoint(label->GetTransform().Position());
    EXPECT_NEAR(corner.x, 0.0f, 0.01f);
    EXPECT_NEAR(corner.y, 0.0f, 0.01f);

    const platform::PixelImage image = engine.Renderer().ReadPixels();
    // Counts bright pixels in a rectangle whose right and bottom edges are excluded. The
    // background is black and the scene draws nothing else, so lit pixels belong to the text.
    auto litIn = [&image](int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.At(x, y).r > 0.5f) ++lit;
        return lit;
    };
    // Rows count from the top: the text sits in the bottom 20 rows, within its 60 columns.
    EXPECT_GT(litIn(0, H - 20, 60, H), 10);
    // With H at 120 this covers rows 0 to 99, everything above the text strip.
    EXPECT_EQ(litIn(0, 0, W, H - 20), 0);
    EXPECT_EQ(litIn(60, 0, W, H), 0);

    // A frame that took no time at all shows the guarded value.
    engine.RunFrame(0.0f);
    EXPECT_EQ(label->Text(), "FPS0");
    // The same label object is reused from frame to frame, with only its text replaced.
    EXPECT_EQ(framerate.Label(), label);
}
